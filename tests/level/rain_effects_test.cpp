// The rain cycle's steps, and the tunnel and screen-drop zones.

#include "level/rain_manager.h"
#include "level/screen_drops_handler.h"
#include "level/tunnel_rain_handler.h"
#include "level_test_fixture.h"

#include "platform/core/time.h"

#include <array>
#include <set>

namespace game::test {
namespace {

// Runs a RainManager with three stand-alone rain objects and no built level. Record steps the
// engine and logs each switch with its time, and the tests compare that log with the expected
// cycle.
class RainCycleTest : public LevelTest {
 protected:
  struct Change {
    double at;
    std::string rain;
    bool on;
  };

  void SetUp() override {
    LevelTest::SetUp();
    auto* object = engine::GameObject::Create("RainManager");
    rain = object->AddComponent<RainManager>();
    // Pointers to the manager's fields, in the same order as the names, let one loop create, name
    // and assign each strength.
    const std::array<engine::Ref<engine::GameObject> RainManager::*, 3> fields{
        &RainManager::rain_low, &RainManager::rain_medium, &RainManager::rain_high};
    const std::array<const char*, 3> names{"low", "medium", "high"};
    for (std::size_t i = 0; i < 3; ++i) {
      objects[i] = engine::GameObject::Create(names[i], object);
      // Off from the start, to match the all-off state Record begins with; otherwise the first
      // frame would log a change nobody made.
      objects[i]->SetActive(false);
      rain->*fields[i] = objects[i];
    }
  }

  // Runs for `seconds`, noting every rain object switched on or off.
  void Record(double seconds) {
    std::array<bool, 3> was{};
    // The cast drops a part of a frame, so the run is never longer than asked.
    for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) {
      engine->Step(kFrame);
      for (std::size_t i = 0; i < 3; ++i) {
        const bool on = objects[i]->activeSelf();
        // The time is read after the step and is the same for all changes of that frame, which
        // lets the cycle test group them by exact equality.
        if (on != was[i]) changes.push_back({engine::Time::time(), objects[i]->name, on});
        was[i] = on;
      }
    }
  }

  RainManager* rain = nullptr;
  std::array<engine::GameObject*, 3> objects{};
  std::vector<Change> changes;
};

TEST_F(RainCycleTest, StrengthensAndWeakensTenSecondsAStepAfterAWholeSecondPause) {
  // Room for two cycles with the longest pause, 59 s, and 50 s of steps each, plus 5 s to spare:
  // 223 s.
  Record(2 * (59 + 50) + 5);
  // The six steps of a cycle, 10 s apart; the changes of one step happen together.
  const std::vector<std::set<std::string>> steps{{"low on"},
                                                 {"medium on", "low off"},
                                                 {"high on", "medium off"},
                                                 {"medium on", "high off"},
                                                 {"medium off", "low on"},
                                                 {"low off"}};
  // Group the recorded changes by the frame they happened in.
  std::vector<std::pair<double, std::set<std::string>>> groups;
  for (const Change& c : changes) {
    if (groups.empty() || groups.back().first != c.at) groups.push_back({c.at, {}});
    groups.back().second.insert(c.rain + (c.on ? " on" : " off"));
  }
  // At least, not exactly, 12 groups: with two pauses of 40 s the third cycle's first step comes
  // at 2 * 90 + 40 = 220 s, still inside the run.
  ASSERT_GE(groups.size(), 2 * steps.size());
  double cycleStart = 0.0;
  for (std::size_t c = 0; c < 2; ++c) {
    const double first = groups[c * steps.size()].first;
    const double pause = first - cycleStart;
    EXPECT_GE(pause, 40.0 - kFrame) << "cycle " << c;
    EXPECT_LE(pause, 59.0 + 2 * kFrame) << "cycle " << c;
    EXPECT_NEAR(pause, std::round(pause), 2 * kFrame) << "a whole number of seconds, cycle " << c;
    for (std::size_t k = 0; k < steps.size(); ++k) {
      const auto& [at, got] = groups[c * steps.size() + k];
      EXPECT_EQ(got, steps[k]) << "cycle " << c << " step " << k;
      // The tolerance is several frames wide because each wait ends on a frame boundary and the
      // small delays add up over the steps.
      EXPECT_NEAR(at - first, 10.0 * static_cast<double>(k), 6 * kFrame) << "cycle " << c << " step " << k;
    }
    // The pause plus 50 s; the next cycle's pause begins at once.
    cycleStart = groups[c * steps.size() + steps.size() - 1].first;
    EXPECT_NEAR(cycleStart - first, 50.0, 6 * kFrame);
  }
  // A cycle counts from the start of its pause. The third starts between 180 s and 218 s, and a
  // fourth could not start before 270 s.
  EXPECT_EQ(rain->cyclesStarted(), 3);
}

TEST_F(RainCycleTest, MissingStrengthIsReportedAndTheCycleGoesOn) {
  rain->rain_high = nullptr;
  Record(59 + 50 + 1);
  EXPECT_TRUE(Logged(engine::LogLevel::Error, "rain_high is not set"));
  // A full cycle makes 1 + 2 + 2 + 2 + 2 + 1 = 10 changes, and the missing object takes away its
  // on and its off. A second cycle could not change anything before 130 s, after the 110 s
  // recorded.
  EXPECT_EQ(changes.size(), 8u);
}

// Puts a weather zone ahead of the bus in a rainy level. The tests move the bus in and out and
// give the trigger a few frames to notice.
class WeatherZoneTest : public LevelTest {
 protected:
  static constexpr float kZoneZ = 18.f;

  void SetUp() override {
    LevelTest::SetUp();
    BuildLevel();
    drops = engine::GameObject::Create("DropsEffectScreen", &hud->gameObject());
    // Off at first, so that drops on the screen can only come from a zone.
    drops->SetActive(false);
    hud->DropsEffectScreen = drops;
    sound->SetRainyEnv(true);
    Frames(1);
  }

  template <class Handler>
  void BuildZone() {
    auto* zone = engine::GameObject::Create("Zone");
    zone->transform().SetPosition({0.f, 0.f, kZoneZ});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // 14 m deep around z = 18, so the zone reaches from 11 to 25. The tests' outside position, 18
    // - 30 = -12, is well clear of it.
    box->size = {10.f, 8.f, 14.f};
    zone->AddComponent<Handler>();
  }

  engine::GameObject* drops = nullptr;
};

TEST_F(WeatherZoneTest, TunnelTurnsTheBusRainOffInsideAndOnAgainOutside) {
  BuildZone<TunnelRainHandler>();
  // The rain must be on beforehand, or finding it off in the tunnel would prove nothing.
  ASSERT_TRUE(busManager->Rain->activeSelf());
  PlaceBus({0.f, 0.f, kZoneZ});
  Frames(3);
  EXPECT_FALSE(busManager->Rain->activeSelf());
  PlaceBus({0.f, 0.f, kZoneZ - 30.f});
  Frames(3);
  EXPECT_TRUE(busManager->Rain->activeSelf());
  // A second entry shows that the handler is not used up by the first pass.
  PlaceBus({0.f, 0.f, kZoneZ});
  Frames(3);
  EXPECT_FALSE(busManager->Rain->activeSelf());
}

TEST_F(WeatherZoneTest, RainZonePutsDropsOnTheScreenWhileTheBusIsInside) {
  BuildZone<ScreenDropsHandler>();
  PlaceBus({0.f, 0.f, kZoneZ});
  Frames(3);
  EXPECT_TRUE(drops->activeSelf());
  PlaceBus({0.f, 0.f, kZoneZ - 30.f});
  Frames(3);
  EXPECT_FALSE(drops->activeSelf());
}

TEST_F(WeatherZoneTest, ZonesIgnoreEverythingButThePlayer) {
  BuildZone<TunnelRainHandler>();
  // Both zones fill the same space, so one walker tests both handlers at once.
  BuildZone<ScreenDropsHandler>();
  auto* walker = engine::GameObject::Create("Walker");
  walker->tag = "Civilian";
  walker->AddComponent<engine::BoxCollider>()->size = {1.f, 2.f, 1.f};
  // With a collider and a body in the middle of the zones, the walker is left to be told from the
  // bus by its tag.
  walker->AddComponent<engine::Rigidbody>();
  walker->transform().SetPosition({0.f, 0.f, kZoneZ});
  Frames(3);
  EXPECT_TRUE(busManager->Rain->activeSelf());
  EXPECT_FALSE(drops->activeSelf());
}

}  // namespace
}  // namespace game::test
