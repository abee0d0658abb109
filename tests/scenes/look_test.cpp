// The look file: paints by name with colour, texture, gloss and shader; bad
// entries are left out naming the paint, and a missing paint shows magenta.

#include "platform/core/engine.h"
#include "platform/media/material.h"
#include "scenes/kit/look.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;
using scenes::kit::Look;

TEST(Look, PaintsCarryTheirColourTextureGlossAndShader) {
  engine::Engine e;
  e.log.echo = false;
  // Each paint leaves out some fields, so the defaults are checked along with the values given:
  // Asphalt has no shader or emission, and Lamp no texture.
  const Look look = Look::Read(json::parse(R"({"paints": {
      "Asphalt": {"color": [0.2, 0.2, 0.25], "texture": "asphalt", "tile": [0, 6], "gloss": 0.1},
      "Facade": {"color": [0.5, 0.6, 0.7], "texture": "facade_brick", "tile": [6, 6.4], "sidesOnly": true},
      "Lamp": {"color": [1, 0.9, 0.6, 0.8], "shader": "Unlit", "emission": [1, 0.8, 0.5]}}})"), "look.json");
  const auto asphalt = look.Paint("Asphalt");
  EXPECT_EQ(asphalt->name, "Asphalt");
  // Three numbers make an opaque colour with alpha 1; Lamp below gives a fourth, 0.8, which
  // becomes its alpha.
  EXPECT_EQ(asphalt->color, glm::vec4(0.2f, 0.2f, 0.25f, 1.f));
  EXPECT_EQ(asphalt->mainTextureName, "asphalt");
  EXPECT_FLOAT_EQ(asphalt->GetFloat("_Glossiness"), 0.1f);
  EXPECT_EQ(asphalt->shaderName, "Standard");
  EXPECT_EQ(asphalt->mainTextureTileSize, glm::vec2(0.f, 6.f)) << "once across, a repeat every 6 m along";
  EXPECT_FALSE(asphalt->mainTextureOnSidesOnly);
  const auto facade = look.Paint("Facade");
  EXPECT_TRUE(facade->mainTextureOnSidesOnly) << "roofs keep the plain colour";
  EXPECT_EQ(facade->mainTextureTileSize, glm::vec2(6.f, 6.4f));
  const auto lamp = look.Paint("Lamp");
  EXPECT_EQ(lamp->shaderName, "Unlit");
  EXPECT_FLOAT_EQ(lamp->color.a, 0.8f);
  EXPECT_EQ(lamp->GetColor("_EmissionColor"), glm::vec4(1.f, 0.8f, 0.5f, 1.f));
  // A property that the entry does not give is left unset instead of being stored with a default.
  EXPECT_FALSE(asphalt->HasProperty("_EmissionColor"));
  // Compares pointers, not contents: asking twice for the same name must give two separate
  // materials.
  EXPECT_NE(look.Paint("Asphalt"), asphalt) << "each renderer group gets its own material to change";
  EXPECT_TRUE(e.log.TakeLines().empty());
}

// Colour is the one field a paint cannot do without. The cases are a channel above 1, too few
// numbers, a misspelt key, which counts as no colour, and a string.
TEST(Look, BadPaintsAreLeftOutNamingThePaint) {
  const struct {
    const char* entry;
    const char* logged;
  } cases[] = {
      {R"({"color": [1.2, 0, 0]})", "\"color\""},
      {R"({"color": [1, 0]})", "\"color\""},
      {R"({"colour": [1, 0, 0]})", "\"color\""},
      {R"({"color": "red"})", "\"color\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    engine::Engine e;
    e.log.echo = false;
    // A good paint sits next to the bad one, to show that a refused entry does not take the rest
    // of the file with it.
    const Look look = Look::Read(json{{"paints", {{"Bad", json::parse(c.entry)}, {"Good", {{"color", {0, 1, 0}}}}}}},
                                 "look.json");
    EXPECT_EQ(look.Find("Bad"), nullptr);
    ASSERT_NE(look.Find("Good"), nullptr);
    bool named = false;
    // Both the paint and the field must appear in the same line; two lines with one each would not
    // do.
    for (const engine::LogLine& line : e.log.TakeLines())
      named |= line.text.find("paints.Bad") != std::string::npos && line.text.find(c.logged) != std::string::npos;
    EXPECT_TRUE(named);
  }
}

// Unlike a bad colour, a fault in any of these fields costs only that field: the paint stays, with
// its colour.
TEST(Look, BadTextureFieldsAreToldAndThePaintKeepsItsColour) {
  const struct {
    const char* field;
    const char* value;
  } cases[] = {
      {"tile", "[-1, 2]"}, {"tile", "[1]"}, {"tile", "\"big\""}, {"tile", "[1e9, 1]"},
      {"sidesOnly", "1"},  {"texture", "7"}, {"gloss", "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.value);
    engine::Engine e;
    e.log.echo = false;
    json entry = {{"color", {0.1, 0.2, 0.3}}, {"texture", "bark"}};
    // Overwrites the texture in the "texture" case and adds a field in the others, so each entry
    // has exactly one fault.
    entry[c.field] = json::parse(c.value);
    const Look look = Look::Read(json{{"paints", {{"Odd", entry}}}}, "look.json");
    const auto odd = look.Paint("Odd");
    EXPECT_EQ(odd->color, glm::vec4(0.1f, 0.2f, 0.3f, 1.f));
    EXPECT_EQ(odd->mainTextureTileSize, glm::vec2(0.f)) << "a bad tile stretches the texture once";
    EXPECT_FALSE(odd->mainTextureOnSidesOnly);
    bool named = false;
    for (const engine::LogLine& line : e.log.TakeLines())
      named |= line.text.find("paints.Odd") != std::string::npos && line.text.find(c.field) != std::string::npos;
    EXPECT_TRUE(named);
  }
}

// A bus repainted in the player's colour keeps the pattern of the part it
// covers: the livery on the body, the panels on the door.
TEST(Look, ARepaintKeepsThePartsOwnTextureAndName) {
  engine::Engine e;
  e.log.echo = false;
  const Look look = Look::Read(json::parse(R"({"paints": {
      "Body": {"color": [1, 1, 0], "texture": "bus_livery", "sidesOnly": true, "gloss": 0.5},
      "Door": {"color": [1, 1, 0], "texture": "bus_door"}}})"), "look.json");
  // The clone carries the colour, gloss 0.5 and sidesOnly of Body, so the checks below can tell
  // what Repaint takes over from what it leaves.
  auto chosen = look.Paint("Body")->Clone("chosen");
  chosen->color = {0.1f, 0.2f, 0.9f, 1.f};
  const auto door = look.Paint("Door");
  // Colour and gloss come from the chosen paint, while the name, texture and sidesOnly remain
  // those of Door.
  door->Repaint(*chosen);
  EXPECT_EQ(door->name, "Door");
  EXPECT_EQ(door->mainTextureName, "bus_door");
  EXPECT_FALSE(door->mainTextureOnSidesOnly);
  EXPECT_EQ(door->color, chosen->color);
  EXPECT_FLOAT_EQ(door->GetFloat("_Glossiness"), 0.5f);
}

TEST(Look, AMissingPaintShowsMagentaAndIsToldOnce) {
  engine::Engine e;
  e.log.echo = false;
  const Look look = Look::Read(json{{"paints", json::object()}}, "look.json");
  EXPECT_EQ(look.Paint("Nowhere paint")->color, glm::vec4(1.f, 0.f, 1.f, 1.f));
  // Asked for a second time only to see that the log stays quiet; the count below must still be 1.
  look.Paint("Nowhere paint");
  int told = 0;
  for (const engine::LogLine& line : e.log.TakeLines()) told += line.text.find("Nowhere paint") != std::string::npos;
  EXPECT_EQ(told, 1);
}

TEST(Look, TheShippedLookReadsCleanly) {
  engine::Engine e;
  e.log.echo = false;
  EXPECT_GT(Look::Game().size(), 30U);
  // Lines below warning level are allowed, so the look may report on its loading but not complain.
  for (const engine::LogLine& line : e.log.TakeLines()) EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
}

}  // namespace
