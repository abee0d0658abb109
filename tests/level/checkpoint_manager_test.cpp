// Checkpoints shown one at a time, the spinning rings and the countdown text.

#include "road_rules_fixture.h"

#include "level/checkpoint_manager.h"
#include "level/rotate_checkpoint.h"
#include "level/timer.h"
#include "platform/services/player_prefs.h"

namespace game::test {
namespace {

// Adds groups of rings to a level. A test builds the groups, runs a frame so that the manager
// picks one, and then compares Shown with the expected pattern.
class CheckpointTest : public RoadRulesTest {
 protected:
  // Groups of rings along the road at the given z; call before the level starts.
  Checkpoint_Manager* AddGroups(const std::vector<std::vector<float>>& groups) {
    auto* object = engine::GameObject::Create("Checkpoint_Manager", &level->gameObject());
    auto* manager = object->AddComponent<Checkpoint_Manager>();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      auto* parent = engine::GameObject::Create("CheckPoint_Parent " + std::to_string(g), object);
      // The saved level number is an index into this list, counted from 0, so groups must be added
      // in level order.
      manager->CheckPoint_Parent.emplace_back(parent);
      for (float z : groups[g]) {
        auto* ring = Zone("CheckPoint", TBusManager::kCheckPointTag, {0.f, 0.f, z}, parent);
        // Thin along the road, so that one ring is met at a time: a bus at z 10 reaches from 5 to
        // 15, and a ring at 20 begins at 19.5.
        ring->GetComponent<engine::BoxCollider>()->size = {8.f, 6.f, 1.f};
      }
    }
    return manager;
  }
  // One flag for each ring of the chosen group, in order. It reads the ring's own switch, so a
  // parent that is off would not show here.
  std::vector<bool> Shown(const Checkpoint_Manager& m) const {
    std::vector<bool> out;
    for (const auto& ring : m.CkPointChilds) out.push_back(ring->activeSelf());
    return out;
  }
  void BuildWithGroups(const std::vector<std::vector<float>>& groups) {
    // One batch spans the level and the rings, because the groups must be in place before the
    // level starts.
    engine::BuildBatch batch;
    BuildLevel();
    rings = AddGroups(groups);
  }

  Checkpoint_Manager* rings = nullptr;
};

TEST_F(CheckpointTest, OneRingAtATimeAndTheLastStays) {
  BuildWithGroups({{10.f, 20.f, 30.f}});
  Frames(1);
  ASSERT_EQ(rings->CkChildNo, 3);
  EXPECT_EQ(Shown(*rings), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Checkpoint_Manager::instPath.get(), rings);
  rings->GotoNextCk();
  EXPECT_EQ(rings->temp, 1);
  EXPECT_EQ(Shown(*rings), (std::vector<bool>{false, true, false}));
  rings->GotoNextCk();
  // With three rings temp runs 0, 1, 2. This third call finds no next ring and has to leave both
  // the index and the shown ring alone.
  rings->GotoNextCk();
  EXPECT_EQ(rings->temp, 2) << "the last checkpoint stays";
  EXPECT_EQ(Shown(*rings), (std::vector<bool>{false, false, true}));
}

// Collecting the shown ring pays its coins and shows the next one.
TEST_F(CheckpointTest, CollectingTheShownRingAdvances) {
  BuildWithGroups({{10.f, 20.f}});
  Frames(1);
  PlaceBus({0.f, 0.f, 10.f});
  Frames(3);
  EXPECT_EQ(gm->collectedCoins, 20);
  EXPECT_EQ(Shown(*rings), (std::vector<bool>{false, true}));
  PlaceBus({0.f, 0.f, 20.f});
  Frames(3);
  EXPECT_EQ(gm->collectedCoins, 40);
  // Collecting a ring switches it off. After the last one nothing is shown, though temp stays at
  // 1, because there is no next ring and the last is not switched on again.
  EXPECT_EQ(Shown(*rings), (std::vector<bool>{false, false}));
  EXPECT_EQ(rings->temp, 1);
}

TEST_F(CheckpointTest, TheSavedLevelPicksTheGroup) {
  // Saved before the build, since the manager has already chosen its group by the end of the first
  // frame. 1 means the second group.
  engine::PlayerPrefs::SetInt("level", 1);
  BuildWithGroups({{10.f}, {20.f, 30.f}});
  Frames(1);
  EXPECT_EQ(rings->levelNo, 1);
  EXPECT_EQ(rings->CkChildNo, 2);
  EXPECT_EQ(Shown(*rings), (std::vector<bool>{true, false}));
}

TEST_F(CheckpointTest, AMissingOrEmptyGroupShowsNothingAndLogs) {
  engine::PlayerPrefs::SetInt("level", 1);
  BuildWithGroups({{10.f}, {}});
  Frames(1);
  EXPECT_EQ(rings->CkChildNo, 0);
  // With a count of 0 there is no ring to step to, so this call must manage without reaching into
  // the list.
  rings->GotoNextCk();
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "group 1 has no checkpoint"));
  engine::PlayerPrefs::SetInt("level", 5);
}

TEST_F(RoadRulesTest, ARingTurnsAboutItsFirstSetAxisPerFrame) {
  BuildRoadRulesLevel();
  auto* ring = engine::GameObject::Create("Ring")->AddComponent<RotateCheckpoint>();
  ring->rotateY = true;
  ring->rotateZ = true;
  EXPECT_FLOAT_EQ(ring->rotateSpeed, 2.f);
  Frames(1);
  // Taken after the first frame, so that just the ten frames below are measured.
  const glm::quat before = ring->transform().localRotation;
  Frames(10);
  // Undoing the earlier rotation leaves the turn made in between, about the ring's own axes: 10
  // frames at 2 degrees make 20.
  const glm::quat turn = glm::inverse(before) * ring->transform().localRotation;
  EXPECT_NEAR(glm::degrees(glm::angle(turn)), 20.f, 1e-3f) << "2 degrees a frame, whatever the frame time";
  EXPECT_NEAR(glm::axis(turn).y, 1.f, 1e-4f) << "only the first set axis turns";
}

struct ClockCase {
  float seconds;
  const char* text;
};
class CountdownText : public ::testing::TestWithParam<ClockCase> {};
TEST_P(CountdownText, MinutesAndWholeSeconds) { EXPECT_EQ(Timer::FormatTime(GetParam().seconds), GetParam().text); }
// Seconds are cut, not rounded: 119.6 s is one minute and 59.6 s and reads 1:59, and 59.99 does
// not become 1:00. Seconds keep two digits, as in 10:05; minutes are not padded.
INSTANTIATE_TEST_SUITE_P(RoadRules, CountdownText,
                         ::testing::Values(ClockCase{119.6f, "1:59"}, ClockCase{0.4f, "0:00"}, ClockCase{60.f, "1:00"},
                                           ClockCase{59.99f, "0:59"}, ClockCase{605.f, "10:05"}));

TEST_F(RoadRulesTest, TheCountdownEndsInTimeOverOnce) {
  BuildRoadRulesLevel();
  auto* object = engine::GameObject::Create("Countdown");
  auto* timer = object->AddComponent<Timer>();
  timer->TimeText = object->AddComponent<engine::Text>();
  // The extra half frame keeps the clock within half a frame of 119.6 whether or not this frame's
  // time has come off yet, so 1:59 holds either way.
  timer->totalTimeSec = 119.6f + static_cast<float>(kFrame) * 0.5f;
  Frames(1);
  EXPECT_TRUE(Timer::TimeTicking);
  EXPECT_EQ(Timer::Instance.get(), timer);
  EXPECT_EQ(timer->TimeText->text, "1:59");
  timer->totalTimeSec = 0.4f + static_cast<float>(kFrame) * 0.5f;
  Frames(1);
  EXPECT_EQ(timer->TimeText->text, "0:00");
  // More than the 0.4 s left, so many frames run past zero and would log again if the end were not
  // remembered.
  Seconds(1.0);
  EXPECT_TRUE(timer->TimeOver);
  EXPECT_EQ(timer->TimeText->text, "Time Over");
  int overs = 0;
  // A comparison adds 0 or 1, so this counts the matching lines.
  for (engine::LogLine& line : engine->log.TakeLines()) overs += line.text == "timeover";
  EXPECT_EQ(overs, 1);
  // A marker that a later write by the timer would replace.
  timer->TimeText->text = "kept";
  Seconds(0.5);
  EXPECT_EQ(timer->TimeText->text, "kept") << "after Time Over the text is left alone";
}

}  // namespace
}  // namespace game::test
