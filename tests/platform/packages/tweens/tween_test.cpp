/*
 * Tests for tween components, run on a real engine that is stepped in fixed frames. The tests
 * build objects through the fixture, start tweens on the component or by id through Tweens,
 * advance simulated time, and compare the transform, the tween state and a completion count that
 * the fixture shares. Warnings are checked by taking lines out of the engine's log, so a check
 * sees only what was logged since the last one. Tweens from AddTween stay idle until a test plays
 * them or turns autoplay back on.
 */
#include "platform/packages/tweens/tween_animation.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/packages/tweens/tweens.h"
#include "platform/ui/canvas_group.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The tolerance is a straight-line distance, not a limit on each component.
bool Near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) { return glm::length(a - b) <= tol; }

class TweenTest : public ::testing::Test {
 protected:
  // Turning the echo off does not stop lines from being collected; Warned still reads them back.
  TweenTest() { e.log.echo = false; }

  // A tween on its own object at `at`, not yet playing.
  TweenAnimation* AddTween(const std::string& object, const std::string& id, TweenEffect effect,
                           glm::vec3 at = glm::vec3(0.f)) {
    GameObject* go = GameObject::Create(object);
    go->transform().SetPosition(at);
    auto* t = go->AddComponent<TweenAnimation>();
    t->id = id;
    t->effect = effect;
    // Autoplay is read later than AddComponent, so clearing it here is early enough, and a test
    // can still set it back to true before the first frame.
    t->autoplay = false;
    t->onComplete.Add([this] { ++completions; });
    return t;
  }

  // Rounds to the nearest whole frame: 1.1 s gives 66 steps. Truncating could lose a step whenever
  // the division lands just under a whole number. Anything below half a frame runs no step at all.
  void Advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) e.Step(kFrame);
  }

  // Taking the lines empties the log, so asking twice for the same message needs it to be logged
  // twice. Lines below warning level do not count.
  bool Warned(std::string_view text) {
    bool found = false;
    for (const LogLine& line : e.log.TakeLines())
      found |= line.level >= LogLevel::Warning && line.text.find(text) != std::string::npos;
    return found;
  }

  // gtest builds a new fixture for each test, so objects, log and completions do not carry over
  // from one test to the next.
  Engine e;
  int completions = 0;
};

// The pose a tween may change, to compare before, during and after.
struct Pose {
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
  bool operator==(const Pose&) const = default;
};
Pose PoseOf(const GameObject& o) {
  return {o.transform().localPosition, o.transform().localRotation, o.transform().localScale};
}
// Metres, scale units and (about half) radians added up: zero only for the same pose.
float Distance(const Pose& a, const Pose& b) {
  // Copied into plain vectors so that the quaternions can be subtracted and measured by length.
  const glm::vec4 qa(a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w);
  const glm::vec4 qb(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w);
  // q and -q are the same rotation, so the nearer of the two signs counts. For a turn by an angle
  // the length is 2 sin(angle / 4): 30 degrees gives 0.261, close to half of its 0.524 radians.
  const float turn = std::min(glm::length(qa - qb), glm::length(qa + qb));
  return glm::length(a.position - b.position) + glm::length(a.scale - b.scale) + turn;
}

TEST_F(TweenTest, ShakesAndPunchesSwingThenReturnToTheStartPose) {
  for (TweenEffect effect : {TweenEffect::ShakePosition, TweenEffect::ShakeRotation, TweenEffect::PunchScale}) {
    SCOPED_TRACE(static_cast<int>(effect));
    // The three effects share one fixture, so the count has to start again for each.
    completions = 0;
    TweenAnimation* t = AddTween("rccCam pivot", "shakeCamera", effect, {1, 2, 3});
    t->transform().SetEulerAngles({0, 30, 0});
    t->strength = effect == TweenEffect::ShakeRotation ? glm::vec3(10.f) : glm::vec3(0.5f);
    t->duration = 0.6f;
    t->vibrato = 12.f;
    const Pose start = PoseOf(t->gameObject());
    t->Play();
    float swing = 0.f;
    // 30 frames are 0.5 s, still inside the 0.6 s shake. The largest distance is kept because a
    // swing passes through the rest pose, where a single sample could read almost nothing.
    for (int i = 0; i < 30; ++i) {
      Advance(kFrame);
      swing = std::max(swing, Distance(PoseOf(t->gameObject()), start));
    }
    // For scale, a turn of ten degrees about one axis measures about 0.087 here.
    EXPECT_GT(swing, 0.05f);
    Advance(0.5);
    // Far tighter than the swing check: the start pose has to be put back, not just nearly reached
    // as the swing dies down.
    EXPECT_LT(Distance(PoseOf(t->gameObject()), start), 1e-5f);
    EXPECT_EQ(t->state(), TweenState::Complete);
    EXPECT_EQ(completions, 1);

    // A restart mid-shake shakes about the same rest pose, never a drifted one.
    t->Restart();
    // Half way through the 0.6 s shake, so the second Restart finds the object away from rest.
    // Were the start pose read again at that moment, the final check would be off by that swing.
    Advance(0.3);
    t->Restart();
    Advance(1.0);
    EXPECT_LT(Distance(PoseOf(t->gameObject()), start), 1e-5f);
    Destroy(&t->gameObject());
  }
}

TEST_F(TweenTest, RestartByIdRewindsAndPlaysAgainAfterItsDelay) {
  // A showroom bus driving in from the side.
  TweenAnimation* in = AddTween("Bus", "busActive", TweenEffect::Move, {-20, 0, 0});
  // An absolute position, not an offset: the bus travels from x = -20 to 0.
  in->endValue = {0, 0, 0};
  in->duration = 2.f;
  in->delay = 0.5f;
  in->ease = Ease::Linear;
  GameObject& bus = in->gameObject();

  EXPECT_EQ(Tweens::Restart("busActive"), 1);
  Advance(0.5);
  EXPECT_TRUE(Near(bus.transform().position(), {-20, 0, 0})) << "still in its delay";
  // One second into the two-second move is half way, x = -10. One frame moves the bus 20 / 120 =
  // 0.17, so the 0.01 tolerance also catches a single frame gained or lost at the end of the
  // delay.
  Advance(1.0);
  EXPECT_TRUE(Near(bus.transform().position(), {-10, 0, 0}, 0.01f));
  Advance(1.1);
  EXPECT_TRUE(Near(bus.transform().position(), {0, 0, 0}));
  EXPECT_EQ(completions, 1);

  EXPECT_EQ(Tweens::Restart("busActive"), 1);
  // Checked before any step, so the rewind has to happen inside the Restart call and not when the
  // delay ends.
  EXPECT_TRUE(Near(bus.transform().position(), {-20, 0, 0})) << "rewound at once";
  EXPECT_EQ(in->state(), TweenState::Playing);
  Advance(2.6);
  EXPECT_TRUE(Near(bus.transform().position(), {0, 0, 0}));
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, PlayPauseAndKillById) {
  TweenAnimation* spin = AddTween("Wheel", "spin", TweenEffect::Rotate);
  // As an absolute rotation 360 degrees would equal the start; as a relative one it is a full
  // turn, 90 degrees each second.
  spin->relative = true;
  spin->endValue = {0, 360, 0};
  spin->duration = 4.f;
  spin->ease = Ease::Linear;
  // Compares the forward direction instead of an angle, which avoids wrap-around: +Z at the start,
  // +X after a quarter turn, -Z after a half.
  auto yaw = [&] { return spin->transform().forward(); };

  EXPECT_EQ(Tweens::Play("spin"), 1);
  Advance(1.0);
  EXPECT_TRUE(Near(yaw(), {1, 0, 0}, 0.01f)) << "a quarter turn";
  EXPECT_EQ(Tweens::Pause("spin"), 1);
  Advance(1.0);
  EXPECT_TRUE(Near(yaw(), {1, 0, 0}, 0.01f));
  EXPECT_EQ(Tweens::Play("spin"), 1);  // goes on from the pause
  Advance(1.0);
  EXPECT_TRUE(Near(yaw(), {0, 0, -1}, 0.01f));
  EXPECT_EQ(Tweens::Kill("spin"), 1);
  // Two of the four seconds have been played, so three more would finish the turn and raise the
  // completion count if the tween were still running.
  Advance(3.0);
  EXPECT_TRUE(Near(yaw(), {0, 0, -1}, 0.01f)) << "killed where it was";
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(spin->state(), TweenState::Idle);
}

TEST_F(TweenTest, AnObjectScopedRestartReachesOnlyThatObjectsTweens) {
  TweenAnimation* first = AddTween("Bus 0", "busActive", TweenEffect::Move, {-20, 0, 0});
  TweenAnimation* second = AddTween("Bus 1", "busActive", TweenEffect::Move, {-20, 0, 0});
  // A child of the second bus: the scoped call has to search the hierarchy below the object, which
  // is why it counts 2.
  GameObject* model = GameObject::Create("model", &second->gameObject());
  auto* door = model->AddComponent<TweenAnimation>();
  door->id = "busActive";
  door->autoplay = false;
  door->effect = TweenEffect::Scale;
  door->endValue = {2, 2, 2};
  second->gameObject().SetActive(false);

  EXPECT_EQ(Tweens::Restart(second->gameObject(), "busActive"), 2) << "inactive objects are reached too";
  EXPECT_EQ(first->state(), TweenState::Idle);
  EXPECT_EQ(second->state(), TweenState::Playing);
  // The same two seconds are enough to finish the move further down, so a clock that ran while the
  // object is inactive would show here.
  Advance(2.0);
  EXPECT_TRUE(Near(second->transform().position(), {-20, 0, 0})) << "it waits for its object to be active";
  second->gameObject().SetActive(true);
  Advance(2.0);
  EXPECT_TRUE(Near(second->transform().position(), {0, 0, 0}));
  EXPECT_TRUE(Near(model->transform().localScale, {2, 2, 2}));
  // Find by id is not scoped, so it also returns the first bus's tween.
  EXPECT_EQ(Tweens::Find("busActive").size(), 3u);
}

TEST_F(TweenTest, AnUnknownIdIsLoggedAndChangesNothing) {
  TweenAnimation* t = AddTween("Bus", "busActive", TweenEffect::Move, {5, 0, 0});
  t->autoplay = true;
  Advance(0.1);
  ASSERT_TRUE(t->isPlaying());
  // Throws away whatever startup logged. Each Warned below empties the log again, so all four
  // calls must log their own warning.
  e.log.TakeLines();
  using ById = int (*)(std::string_view);
  const ById calls[] = {&Tweens::Restart, &Tweens::Play, &Tweens::Pause, &Tweens::Kill};
  for (ById call : calls) {
    EXPECT_EQ(call("busDeactiv"), 0);
    EXPECT_TRUE(Warned("no tween with id 'busDeactiv'"));
  }
  EXPECT_EQ(Tweens::Restart(""), 0);
  EXPECT_TRUE(t->isPlaying());
}

TEST_F(TweenTest, LoopsYoyoAndTimeScale) {
  struct Case {
    const char* name;
    // Counts single passes of the duration: a yoyo there and back is two loops, and -1 never ends.
    // 10.5 s of one-second restarts is ten whole passes and a half, so x = 5.
    int loops;
    TweenLoopType type;
    bool unscaled;
    double run;  // seconds, at a time scale of 0.5
    float x;
    bool complete;
  };
  const std::vector<Case> cases = {
      {"two restarts end at the end", 2, TweenLoopType::Restart, true, 2.5, 10.f, true},
      {"a yoyo pair ends at the start", 2, TweenLoopType::Yoyo, true, 2.5, 0.f, true},
      {"half way back in a yoyo", 2, TweenLoopType::Yoyo, true, 1.5, 5.f, false},
      {"forever keeps going", -1, TweenLoopType::Restart, true, 10.5, 5.f, false},
      {"game time runs at half speed", 1, TweenLoopType::Restart, false, 1.0, 5.f, false},
  };
  // Advance counts unscaled seconds. A tween that ignores the scale gets all of them, the other
  // half: one second of running is 0.5 s of tween time, so x = 5.
  Time::SetTimeScale(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenAnimation* t = AddTween("Sign", "pulse", TweenEffect::Move);
    t->endValue = {10, 0, 0};
    t->duration = 1.f;
    t->ease = Ease::Linear;
    t->loops = c.loops;
    t->loopType = c.type;
    t->ignoreTimeScale = c.unscaled;
    t->Play();
    Advance(c.run);
    EXPECT_NEAR(t->transform().position().x, c.x, 0.02f);
    EXPECT_EQ(t->state() == TweenState::Complete, c.complete);
    Destroy(&t->gameObject());
    Advance(kFrame);
  }
}

TEST_F(TweenTest, FadesACanvasGroupAndRefusesBadSetups) {
  TweenAnimation* fade = AddTween("Panel", "hide", TweenEffect::Fade);
  // Added after the tween, so the tween cannot have looked it up when it was itself created.
  auto* group = fade->gameObject().AddComponent<CanvasGroup>();
  fade->endValue = {0.f, 0.f, 0.f};
  fade->duration = 0.5f;
  fade->Play();
  Advance(0.6);
  EXPECT_FLOAT_EQ(group->alpha, 0.f);

  TweenAnimation* bare = AddTween("Bare", "fadeBare", TweenEffect::Fade);
  bare->Play();
  // No frame has run yet: Play itself refuses the setup, warns and leaves the tween idle.
  EXPECT_TRUE(Warned("needs a CanvasGroup"));
  EXPECT_EQ(bare->state(), TweenState::Idle);

  // A duration that is not a number completes at once, at the end value.
  TweenAnimation* broken = AddTween("Broken", "jump", TweenEffect::Move);
  broken->endValue = {0, 4, 0};
  broken->duration = std::numeric_limits<float>::quiet_NaN();
  broken->Play();
  // Comparing elapsed time with NaN is false every time, so without special handling the end would
  // never be reached. One frame has to be enough.
  Advance(kFrame);
  EXPECT_TRUE(Warned("not a usable time"));
  EXPECT_TRUE(Near(broken->transform().position(), {0, 4, 0}));
  EXPECT_EQ(broken->state(), TweenState::Complete);

  // A destroyed target ends the tween.
  GameObject* other = GameObject::Create("Other");
  TweenAnimation* remote = AddTween("Remote", "remote", TweenEffect::Move);
  // The tween sits on one object and moves another, so it outlives its target here.
  remote->target = other;
  remote->endValue = {9, 9, 9};
  remote->Play();
  Destroy(other);
  Advance(2 * kFrame);
  EXPECT_TRUE(Warned("target was destroyed"));
  // Idle rather than Complete: losing the target stops the tween without counting as reaching the
  // end.
  EXPECT_EQ(remote->state(), TweenState::Idle);
}

}  // namespace
}  // namespace engine
