/*
 * Checks what the update prompt does with the store's answer at launch. A simulated store is given
 * its answer first, then the prompt is built and frames are run so that it can ask, decide and
 * start a flow. The table covers one answer per case, while the separate flow tests cover an offer
 * withdrawn midway and completion without a download.
 */
#include "state/in_app_update.h"

#include "platform/services/simulated_app_update.h"
#include "scenes/sound_and_prompts_builder.h"
#include "state_test_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace game::test {
namespace {

using engine::AppUpdateType;
using engine::UpdateInfo;

struct UpdateCase {
  const char* name;
  bool checkFails;
  // In the offers below the third value allows a flexible update and the fourth an immediate one.
  UpdateInfo offered;
  bool forceUpdate;
  // Empty means that no update flow may start, as when a forced update is wanted but only a
  // flexible one is allowed.
  std::vector<AppUpdateType> started;
  const char* line;  // a line the check writes; empty: none
  engine::LogLevel level;
};

class InAppUpdateTest : public StateTest, public ::testing::WithParamInterface<UpdateCase> {
 protected:
  InAppUpdate& Build(bool forceUpdate) {
    auto* root = engine::GameObject::Create("Services");
    engine::DontDestroyOnLoad(root);
    scenes::AddSoundAndPrompts(*root);
    // Has to be set before the first frame, while the check has not run yet.
    InAppUpdate::Instance->ForceUpdate = forceUpdate;
    Frames(3);
    return *InAppUpdate::Instance;
  }
  engine::SimulatedAppUpdate& store() { return services->appUpdate(); }
};

TEST_P(InAppUpdateTest, CheckAtLaunch) {
  const UpdateCase& c = GetParam();
  store().SetCheckFails(c.checkFails);
  store().SetAvailableUpdate(c.offered);
  Build(c.forceUpdate);
  EXPECT_EQ(store().CheckCount(), 1);
  EXPECT_EQ(store().StartedUpdates(), c.started);
  if (*c.line) {
    EXPECT_TRUE(Logged(c.level, c.line));
  }
  // The cases where the check succeeds must also keep the fetch error out of the log, so a stray
  // error line fails them even if the right flow starts.
  if (!c.checkFails) {
    EXPECT_FALSE(Logged(engine::LogLevel::Error, "Failed to fetch update info."));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, InAppUpdateTest,
    ::testing::Values(
        UpdateCase{"NoUpdateAvailable", false, {}, true, {}, "no update available", engine::LogLevel::Debug},
        UpdateCase{"CheckFails", true, {}, true, {}, "Failed to fetch update info.", engine::LogLevel::Error},
        UpdateCase{"ForcedImmediate", false, {true, "2.0", true, true}, true, {AppUpdateType::Immediate}, "", {}},
        UpdateCase{"ForcedButOnlyFlexible", false, {true, "2.0", true, false}, true, {}, "", {}},
        UpdateCase{"Flexible",
                   false,
                   {true, "2.0", true, true},
                   false,
                   {AppUpdateType::Flexible},
                   "Flexible update started. User can accept or postpone.",
                   engine::LogLevel::Debug}),
    [](const auto& info) { return std::string(info.param.name); });

// Has no parameters, so its tests run once each and not once per row of the table.
class InAppUpdateFlowTest : public StateTest {};

TEST_F(InAppUpdateFlowTest, AFlexibleUpdateThatDoesNotStartIsNotReportedAsStarted) {
  engine::SimulatedAppUpdate* store = &services->appUpdate();
  store->SetAvailableUpdate({true, "2.0", true, false});
  auto* root = engine::GameObject::Create("Services");
  scenes::AddSoundAndPrompts(*root);
  InAppUpdate::Instance->ForceUpdate = false;
  Frames(1);                      // the check is asked for
  store->SetAvailableUpdate({});  // withdrawn before the flow starts
  Frames(3);
  EXPECT_TRUE(store->StartedUpdates().empty());
  EXPECT_FALSE(Logged(engine::LogLevel::Debug, "Flexible update started."));
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "flexible update could not be started"));
}

TEST_F(InAppUpdateFlowTest, CompletingInstallsOnlyADownloadedUpdate) {
  auto* root = engine::GameObject::Create("Services");
  scenes::AddSoundAndPrompts(*root);
  Frames(2);
  // No update was offered, so there is nothing to install when completion is asked for.
  InAppUpdate::Instance->CompleteFlexibleUpdate();
  Frames(1);
  EXPECT_EQ(services->appUpdate().CompletedCount(), 0);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "no downloaded update"));
}

}  // namespace
}  // namespace game::test
