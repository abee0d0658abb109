#include "platform/services/simulated_app_update.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

class SimulatedAppUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.echo = false;
    Log::Current() = &log;
  }
  void TearDown() override { Log::Current() = nullptr; }

  std::optional<UpdateInfo> Check() {
    std::optional<UpdateInfo> got;
    update.CheckForUpdate([&](bool ok, const UpdateInfo& info) {
      if (ok) got = info;
    });
    update.Pump();
    return got;
  }

  template <class Call>
  bool Done(Call call) {
    bool result = false;
    call([&](bool ok) { result = ok; });
    update.Pump();
    return result;
  }

  Log log;
  SimulatedAppUpdate update;
};

TEST_F(SimulatedAppUpdateTest, NoUpdateUnlessOneIsSet) {
  const auto info = Check();
  ASSERT_TRUE(info.has_value());
  EXPECT_FALSE(info->available);
  EXPECT_FALSE(Done([&](auto cb) { update.StartUpdate(AppUpdateType::Immediate, cb); }));
  EXPECT_FALSE(Done([&](auto cb) { update.CompleteUpdate(cb); }));

  update.SetCheckFails(true);
  EXPECT_FALSE(Check().has_value());
  EXPECT_EQ(update.CheckCount(), 2);
}

TEST_F(SimulatedAppUpdateTest, FlexibleUpdateStartsAndCompletesOnlyWhenAllowed) {
  update.SetAvailableUpdate({true, "2.0", true, false});
  const auto info = Check();
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->version, "2.0");

  EXPECT_FALSE(Done([&](auto cb) { update.StartUpdate(AppUpdateType::Immediate, cb); }));
  EXPECT_TRUE(Done([&](auto cb) { update.StartUpdate(AppUpdateType::Flexible, cb); }));
  EXPECT_TRUE(Done([&](auto cb) { update.CompleteUpdate(cb); }));
  EXPECT_FALSE(Done([&](auto cb) { update.CompleteUpdate(cb); }));
  EXPECT_EQ(update.StartedUpdates(), std::vector<AppUpdateType>{AppUpdateType::Flexible});
  EXPECT_EQ(update.CompletedCount(), 1);
}

}  // namespace
}  // namespace engine
