/*
 * Walks a mover along waypoint paths frame by frame and checks its place, its facing, the
 * waypoints it reports and how long it takes. The fixture makes one path and one walker and hooks
 * up both events, which fill the ends counter and the reached list. StartMove reads the settings
 * made before it, such as moveToPath, reverse and startPoint, so tests set these first. Expected
 * times are metres divided by the default speed, with one frame of tolerance because an end is
 * noticed only on a whole frame.
 */
#include "platform/packages/paths/path_mover.h"

#include "path_test_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/paths/waypoint_path.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

using pathtest::kFrame;
using pathtest::Near;

// A walkway of 7 m: 4 m along +Z, then 3 m along +X.
class PathMoverTest : public ::testing::Test, public pathtest::PathScene {
 protected:
  PathMoverTest() {
    path = AddPath("Walkway", {{0, 0, 0}, {0, 0, 4}, {3, 0, 4}});
    walker = AddWalker("Walker", {0, 0, -3});
    walker->SetPath(path);
    walker->onPathEnd.Add([this] { ++ends; });
    walker->onWaypoint.Add([this](int i) { reached.push_back(i); });
  }
  // Gives the simulated seconds until the end event, or -1 after 60 s, which fails the callers'
  // time checks. The ends counter must be 0 beforehand, otherwise the wait is over after a single
  // frame.
  double WalkToEnd() {
    return AdvanceUntil([this] { return ends > 0; }, 60.0);
  }
  glm::vec3 WalkerAt() const { return walker->transform().position(); }

  WaypointPath* path = nullptr;
  PathMover* walker = nullptr;
  int ends = 0;
  std::vector<int> reached;
};

TEST_F(PathMoverTest, WalksToThePathFirstThenFollowsItAndEndsOnce) {
  // Turned away from the path at first, so that facing +Z later proves the mover turned the
  // walker.
  walker->transform().SetEulerAngles({0, -90, 0});
  walker->moveToPath = true;
  walker->StartMove();
  EXPECT_TRUE(Near(WalkerAt(), {0, 0, -3})) << "it is not placed on the path";

  Advance(1.0);
  // One second at 1.4 m/s takes z from -3 to -1.6, still short of the path.
  EXPECT_TRUE(Near(WalkerAt(), {0, 0, -3 + PathMover::kDefaultSpeed}, 0.01f));
  EXPECT_TRUE(Near(walker->transform().forward(), {0, 0, 1}));

  // 3 m to the path, 7 m along it, at 1.4 m/s.
  const double took = 1.0 + WalkToEnd();
  EXPECT_NEAR(took, 10.0 / 1.4, kFrame + 1e-6);
  // Waypoint 0 is reported because the walker had to walk up to it. A walker placed directly on
  // its start waypoint doesn't report that one.
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(Near(WalkerAt(), {3, 0, 4}));
  EXPECT_TRUE(Near(walker->transform().forward(), {1, 0, 0})) << "faces the way of the last segment";
  EXPECT_EQ(walker->state(), PathMoverState::Idle);

  // Time goes on after the end to show that the event isn't repeated and the walker stays put.
  Advance(2.0);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(Near(WalkerAt(), {3, 0, 4}));
}

TEST_F(PathMoverTest, StartWaypointAndReverseChooseWhereTheWalkRuns) {
  struct Case {
    const char* name;
    bool moveToPath;
    bool reverse;
    int startPoint;
    glm::vec3 placedAt;  // right after StartMove
    std::vector<int> reached;
    glm::vec3 endsAt;
    double metres;
  };
  // The start point is an index in path order even in reverse, so walking backwards from the end
  // needs 2. In the last case the walker is 3 m from waypoint 1, and with the 4 m leg back to
  // waypoint 0 that makes 7 m.
  const std::vector<Case> cases = {
      {"from the start", false, false, 0, {0, 0, 0}, {1, 2}, {3, 0, 4}, 7.0},
      {"from the middle", false, false, 1, {0, 0, 4}, {2}, {3, 0, 4}, 3.0},
      {"backwards from the end", false, true, 2, {3, 0, 4}, {1, 0}, {0, 0, 0}, 7.0},
      {"backwards, walking to the middle first", true, true, 1, {3, 0, 4}, {1, 0}, {0, 0, 0}, 7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case begins at the far end, which is why the cases without moveToPath show whether
    // StartMove really places the walker.
    walker->transform().SetPosition({3, 0, 4});
    walker->moveToPath = c.moveToPath;
    walker->reverse = c.reverse;
    walker->startPoint = c.startPoint;
    // Both records must be emptied, since WalkToEnd returns early on an old end and the reached
    // list would keep growing.
    ends = 0;
    reached.clear();
    walker->StartMove();
    EXPECT_TRUE(Near(WalkerAt(), c.placedAt));
    EXPECT_NEAR(WalkToEnd(), c.metres / PathMover::kDefaultSpeed, kFrame + 1e-6);
    EXPECT_EQ(reached, c.reached);
    EXPECT_TRUE(Near(WalkerAt(), c.endsAt));
  }
}

TEST_F(PathMoverTest, PauseHoldsResumeGoesOnStopEndsWithoutTheEvent) {
  walker->StartMove();
  Advance(1.0);
  walker->Pause();
  const glm::vec3 held = WalkerAt();
  Advance(2.0);
  EXPECT_TRUE(Near(WalkerAt(), held));
  EXPECT_FALSE(walker->isMoving());
  walker->Resume();
  // The second before the pause plus the rest must equal the full 7 m walk. The 2 s spent paused
  // are left out of the sum.
  EXPECT_NEAR(1.0 + WalkToEnd(), 7.0 / 1.4, kFrame + 1e-6) << "the pause adds nothing to the walk";

  ends = 0;
  walker->StartMove();
  Advance(1.0);
  walker->Stop();
  walker->Resume();  // a stopped walk does not resume
  const glm::vec3 stopped = WalkerAt();
  Advance(10.0);
  EXPECT_TRUE(Near(WalkerAt(), stopped));
  EXPECT_EQ(ends, 0);
}

TEST_F(PathMoverTest, TheEndEventCanStartTheWalkHome) {
  // Out of a door backwards along the walkway, then home along another path.
  WaypointPath* home = AddPath("Home", {{0, 0, 0}, {-5, 0, 0}});
  // The walk out covers 3 m to waypoint 1 and 4 m back to waypoint 0. Home begins at that same
  // point and adds 5 m, which makes 12 m.
  walker->transform().SetPosition(path->Waypoint(2));
  walker->moveToPath = true;
  walker->reverse = true;
  walker->startPoint = 1;
  int legs = 0;
  walker->onPathEnd.Add([&] {
    // The walk home raises the same event, so without this return it would start over and over.
    if (++legs > 1) return;
    walker->SetPath(home);
    walker->reverse = false;
    walker->startPoint = 0;
    walker->StartMove();
  });
  walker->StartMove();
  // One frame of tolerance covers both legs together, so starting anew from inside the event must
  // not cost extra frames.
  EXPECT_NEAR(AdvanceUntil([&] { return legs == 2; }, 60.0), 12.0 / 1.4, kFrame + 1e-6);
  EXPECT_TRUE(Near(WalkerAt(), {-5, 0, 0}));
}

TEST_F(PathMoverTest, BadInputIsLoggedAndNeverMovesOrCrashes) {
  PathMover* lost = AddWalker("Lost", {1, 0, 1});
  lost->StartMove();
  // Warned consumes the log, so each check follows the call that causes its warning and can't be
  // satisfied by an earlier one.
  EXPECT_TRUE(Warned("without a path"));
  lost->SetPath(AddPath("Nowhere", {}));
  lost->StartMove();
  EXPECT_TRUE(Warned("has no waypoints"));
  EXPECT_EQ(lost->state(), PathMoverState::Idle);

  // A start waypoint past the end is clamped to the last: the walk is over at once.
  walker->startPoint = 9;
  walker->StartMove();
  EXPECT_TRUE(Warned("outside the path"));
  // One frame is enough, because the walker was placed on the last waypoint and has nothing left
  // to walk.
  Advance(kFrame);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(Near(WalkerAt(), {3, 0, 4}));

  // A speed that is not a number walks at the default pace.
  walker->startPoint = 0;
  walker->speed = std::numeric_limits<float>::quiet_NaN();
  walker->StartMove();
  Advance(1.0);
  EXPECT_TRUE(Near(WalkerAt(), {0, 0, PathMover::kDefaultSpeed}, 0.01f));
  EXPECT_TRUE(Warned("not a usable speed"));

  // The path destroyed under a walker stops it.
  Destroy(&path->gameObject());
  Advance(2 * kFrame);
  EXPECT_EQ(walker->state(), PathMoverState::Idle);
  EXPECT_TRUE(Warned("destroyed mid-walk"));
}

TEST_F(PathMoverTest, WalksInGameTime) {
  walker->StartMove();
  Time::SetTimeScale(0.f);
  Advance(1.0);
  EXPECT_TRUE(Near(WalkerAt(), {0, 0, 0}));
  Time::SetTimeScale(2.f);
  // Double time scale covers 2.8 m in 60 frames. The frames at scale zero add nothing to that.
  Advance(1.0);
  EXPECT_TRUE(Near(WalkerAt(), {0, 0, 2.8f}, 0.01f));
}

}  // namespace
}  // namespace engine
