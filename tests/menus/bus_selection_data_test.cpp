// Reading the garage's bus list: bad entries are logged and skipped.

#include "platform/core/engine.h"
#include "scenes/main_menu_scene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;

class BusSelectionDataTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.log.echo = false; }

  int Errors() {
    int count = 0;
    // The comparison adds 1 for an error line and 0 for any other, so warnings and plain messages
    // don't count.
    for (const engine::LogLine& line : engine.log.TakeLines()) count += line.level == engine::LogLevel::Error;
    return count;
  }

  engine::Engine engine;
};

// A valid entry that the tests change one field at a time. Ratings lie between 0 and 1, and the
// colour needs at least three parts.
json Bus(int price) {
  return {{"name", "Bus"}, {"price", price}, {"speed", 0.5},     {"brake", 0.5},
          {"handling", 0.5}, {"controls", 0.5}, {"color", {0.1, 0.2, 0.3}}};
}

TEST_F(BusSelectionDataTest, GoodEntriesAreReadInOrder) {
  json second = Bus(900);
  second["name"] = "Liner";
  // A fourth colour part is accepted too.
  second["color"] = {1.0, 0.5, 0.0, 1.0};
  const auto buses = scenes::ReadBusList({{"buses", {Bus(0), second}}});
  ASSERT_EQ(buses.size(), 2u);
  EXPECT_EQ(buses[1].name, "Liner");
  EXPECT_EQ(buses[1].price, 900);
  EXPECT_FLOAT_EQ(buses[1].paint.g, 0.5f);
  EXPECT_EQ(Errors(), 0);
}

// A null value stands for a missing field: the test then removes the key instead of storing null
// under it.
struct BadBus {
  const char* name;
  const char* key;
  json value;
};

class BusSelectionBadEntryTest : public BusSelectionDataTest, public ::testing::WithParamInterface<BadBus> {};

TEST_P(BusSelectionBadEntryTest, IsLoggedAndSkipped) {
  const BadBus& c = GetParam();
  json bad = Bus(500);
  if (c.value.is_null())
    bad.erase(c.key);
  else
    bad[c.key] = c.value;
  // The bad entry sits between two good ones, so finding 700 at index 1 shows that reading went on
  // after the skip. It isn't put first, where the price would be set to zero anyway.
  const auto buses = scenes::ReadBusList({{"buses", {Bus(0), bad, Bus(700)}}});
  ASSERT_EQ(buses.size(), 2u);
  EXPECT_EQ(buses[1].price, 700);
  EXPECT_EQ(Errors(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    BusSelectionEntries, BusSelectionBadEntryTest,
    ::testing::Values(BadBus{"NegativePrice", "price", -5}, BadBus{"FractionalPrice", "price", 12.5},
                      BadBus{"TextPrice", "price", "100"}, BadBus{"RatingAboveOne", "speed", 1.5},
                      BadBus{"MissingRating", "handling", nullptr}, BadBus{"EmptyName", "name", ""},
                      BadBus{"NameWithNewline", "name", "Two\nlines"}, BadBus{"ShortColour", "color", {1.0, 1.0}},
                      BadBus{"ColourOutOfRange", "color", {2.0, 0.0, 0.0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first price of 250 is replaced by 0 and the entry is kept, so there is a bus that costs
// nothing.
TEST_F(BusSelectionDataTest, TheFirstBusIsMadeFree) {
  const auto buses = scenes::ReadBusList({{"buses", {Bus(250), Bus(700)}}});
  ASSERT_EQ(buses.size(), 2u);
  EXPECT_EQ(buses[0].price, 0);
}

TEST_F(BusSelectionDataTest, NoUsableBusFallsBackToTheBuiltInBus) {
  // The inputs are a null document, a list of the wrong type, an empty list and a list whose only
  // entry is a number. Each must still yield one free bus and at least one error.
  for (const json& data : {json(), json{{"buses", "many"}}, json{{"buses", json::array()}}, json{{"buses", {42}}}}) {
    const auto buses = scenes::ReadBusList(data);
    ASSERT_EQ(buses.size(), 1u) << data.dump();
    EXPECT_EQ(buses[0].price, 0);
    EXPECT_GE(Errors(), 1) << data.dump();
  }
}

}  // namespace
