// The level map, the line-up hint and the turn indicators: their rules on
// their own, and in City level 0 as the game builds it.

#include "../support/city_level_game.h"
#include "app/autoplay_bot_switch.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "app/game_app.h"
#include "level/line_up_hint.h"
#include "level/minimap.h"
#include "level/rear_view_mirror.h"
#include "level/t_bus_manager.h"
#include "level/t_drop_passengers_point.h"
#include "level/t_game_manager.h"
#include "level/t_level_manager.h"
#include "level/turn_indicators.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/camera.h"
#include "platform/media/render_texture.h"
#include "platform/media/texture_2d.h"
#include "platform/packages/vehicle/vehicle_camera.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::LineUpHint;
using game::Minimap;
using game::MinimapFrame;
using game::MinimapRoad;
using game::TurnIndicators;
using Move = LineUpHint::Move;
using Side = TurnIndicators::Side;

// The world box of a bus 2.5 m wide and 12 m long standing at (x, z), turned `heading` degrees.
engine::Bounds BusBox(float x, float z, float heading) {
  // Bounds take a centre and a full size, so the box is the axis-aligned one around the turned
  // bus, from half sizes 1.25 and 6. At 0 degrees it measures 2.5 by 12; at 30 degrees it grows to
  // about 8.17 across x, just too wide for an 8 m zone.
  const float c = std::fabs(std::cos(glm::radians(heading))), s = std::fabs(std::sin(glm::radians(heading)));
  return engine::Bounds({x, 1.7f, z}, {2.f * (c * 1.25f + s * 6.f), 3.2f, 2.f * (s * 1.25f + c * 6.f)});
}

// Heading is measured from +z and grows towards +x: 0 gives (0, 0, 1) and 90 gives (1, 0, 0). The
// boxes and the advice cases rely on this same direction.
glm::vec3 Ahead(float heading) { return {std::sin(glm::radians(heading)), 0.f, std::cos(glm::radians(heading))}; }

// Calls the static advice function with hand-made boxes, so no engine or level is needed. The
// cases cover both zone directions and both ways of facing, because forward, back, left and right
// depend on the bus while the zone is fixed in the world.
TEST(LineUpAdvice, TellsWhichWayToMoveUntilTheBoxFitsTheZone) {
  // A pick-up zone along +z, 8 m across and 20 m long (z 70 to 90), and a drop-off one along +x.
  const engine::Bounds alongZ({0.f, 2.5f, 80.f}, {8.f, 5.f, 20.f}), alongX({96.f, 2.5f, 220.f}, {20.f, 5.f, 8.f});
  // x and z are the centre of the bus, not its front. An empty expected value means no advice,
  // which is right both for a bus too far off and for one that already fits.
  struct Case {
    const char* what;
    engine::Bounds zone;
    float x, z, heading;
    std::optional<LineUpHint::Advice> expected;
  };
  // Distances run to the edge that still sticks out. At z 60 the rear is at 54 and the zone starts
  // at 70, so forward 16; at 61.5 the gap of 14.5 rounds up to 15; at 88 the front is at 94, 4
  // past the end. At 3.5 to the right the side reaches 4.75, beyond the edge at 4. The case at -35
  // degrees is short as well as crooked, and straightening comes first.
  const std::vector<Case> cases = {
      {"far away", alongZ, 0.f, 40.f, 0.f, std::nullopt},
      {"short of it", alongZ, 0.f, 60.f, 0.f, LineUpHint::Advice{Move::Forward, 16}},
      {"part metres round up", alongZ, 0.f, 61.5f, 0.f, LineUpHint::Advice{Move::Forward, 15}},
      {"past it", alongZ, 0.f, 88.f, 0.f, LineUpHint::Advice{Move::Back, 4}},
      {"past it facing the other way", alongZ, 0.f, 88.f, 180.f, LineUpHint::Advice{Move::Forward, 4}},
      {"lined up", alongZ, 0.f, 80.f, 0.f, std::nullopt},
      {"a little crooked still fits", alongZ, 0.f, 80.f, 10.f, std::nullopt},
      {"too crooked to fit", alongZ, 0.f, 80.f, 30.f, LineUpHint::Advice{Move::Straighten, 0}},
      {"crooked and short", alongZ, 0.f, 66.f, -35.f, LineUpHint::Advice{Move::Straighten, 0}},
      {"off to the right", alongZ, 3.5f, 80.f, 0.f, LineUpHint::Advice{Move::Left, 0}},
      {"off to the left when facing back", alongZ, 3.5f, 80.f, 180.f, LineUpHint::Advice{Move::Right, 0}},
      {"a zone along x", alongX, 80.f, 220.f, 90.f, LineUpHint::Advice{Move::Forward, 12}},
      {"a zone along x, past it westbound", alongX, 80.f, 220.f, 270.f, LineUpHint::Advice{Move::Back, 12}},
  };
  for (const Case& c : cases) {
    const auto advice = LineUpHint::Advise(BusBox(c.x, c.z, c.heading), Ahead(c.heading), c.zone);
    // Fatal on purpose: once both sides agree on having a value, the expected one can be read
    // below whenever advice is present.
    ASSERT_EQ(advice.has_value(), c.expected.has_value()) << c.what;
    if (advice) {
      EXPECT_EQ(*advice, *c.expected) << c.what << ": " << LineUpHint::Text(*advice);
    }
  }
  // The same box gives "forward 16 m" with a good heading, so an empty result here comes from the
  // heading alone. Both a NaN direction and one pointing straight up leave nothing to measure
  // along the ground.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(LineUpHint::Advise(BusBox(0.f, 60.f, 0.f), {nan, 0.f, nan}, alongZ)) << "a broken heading";
  EXPECT_FALSE(LineUpHint::Advise(BusBox(0.f, 60.f, 0.f), {0.f, 1.f, 0.f}, alongZ)) << "no heading on the ground";

  // The metres appear in the text for forward and back; straighten, left and right carry 0, which
  // is not printed.
  EXPECT_EQ(LineUpHint::Text({Move::Straighten, 0}), "straighten up");
  EXPECT_EQ(LineUpHint::Text({Move::Forward, 3}), "forward 3 m");
  EXPECT_EQ(LineUpHint::Text({Move::Back, 2}), "back 2 m");
  EXPECT_EQ(LineUpHint::Text({Move::Left, 0}), "steer left");
  EXPECT_EQ(LineUpHint::Text({Move::Right, 0}), "steer right");
}

// An L of road: 0,0 north to 0,200, then east to 100,200; 10 m wide.
MinimapRoad LRoad() {
  // lineDistances runs parallel to line and holds the length of road up to that point. Here it
  // reaches 200 at the corner and 300 at the east end.
  MinimapRoad road;
  road.width = 10.f;
  float along = 0.f;
  glm::vec3 last{0.f};
  // The first point adds no length, since there is no earlier point to measure from. Later points
  // add the straight distance from the one before.
  auto add = [&](glm::vec3 p) {
    if (!road.line.empty()) along += glm::length(p - last);
    road.line.push_back(p);
    road.lineDistances.push_back(along);
    last = p;
  };
  for (float z = 0.f; z <= 200.f; z += 10.f) add({0.f, 0.f, z});
  // Starts at x 10 because the loop above has already added the corner at x 0; starting at 0 would
  // put in a second corner point with a segment of zero length.
  for (float x = 10.f; x <= 100.f; x += 10.f) add({x, 0.f, 200.f});
  return road;
}

TEST(MinimapPicture, RoadsAreDrawnWhereTheMapPutsThem) {
  const MinimapRoad road = LRoad();
  // The square is 270 map units wide and must hold 200 m of road, 10 m of width and 40 m of
  // margins, which gives 270 / 250 = 1.08 units per metre.
  const MinimapFrame frame = MinimapFrame::Fit(road, 270.f);
  // The long way (200 m plus the width and the margins) fills the square.
  EXPECT_NEAR(frame.unitsPerMetre, 270.f / (200.f + 10.f + 40.f), 1e-4f);
  // ToMap and ToWorld must undo each other, also for a place beside the road: the third point lies
  // in the margin south of the road's start.
  for (const glm::vec3 p : {glm::vec3(0.f, 0.f, 0.f), glm::vec3(100.f, 0.f, 200.f), glm::vec3(37.f, 0.f, -12.f)}) {
    const glm::vec2 m = frame.ToMap(p);
    EXPECT_GE(m.x, 0.f);
    EXPECT_LE(m.x, 270.f);
    const glm::vec3 back = frame.ToWorld(m);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.z, p.z, 1e-3f);
  }
  EXPECT_GT(frame.ToMap({0.f, 0.f, 200.f}).y, frame.ToMap({0.f, 0.f, 0.f}).y) << "north is up";
  EXPECT_GT(frame.ToMap({100.f, 0.f, 200.f}).x, frame.ToMap({0.f, 0.f, 200.f}).x) << "east is right";

  const int pixels = 128;
  const auto picture = Minimap::DrawRoads(road, frame, pixels);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), pixels);
  // Goes from world to map units and then to pixels, at 128 / 270 pixels per unit. A pixel covers
  // about 2 m of ground, so the spots below keep clear of the road's edges by at least that much.
  auto pixelAt = [&](glm::vec3 world) {
    const glm::vec2 p = frame.ToMap(world) * (static_cast<float>(pixels) / frame.size);
    return picture->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The road flag says whether the picture must have an opaque or partly opaque pixel there; off
  // the road the alpha must be zero.
  struct Spot {
    glm::vec3 world;
    bool road;
  };
  // The road reaches 5 m to either side of its line, so 3 m off the centre is still road and 20 m
  // off is not. The corner itself is tested too, and two spots inside the bend catch a picture
  // that fills the L instead of following it.
  for (const Spot& s : {Spot{{0.f, 0.f, 100.f}, true}, Spot{{3.f, 0.f, 150.f}, true}, Spot{{60.f, 0.f, 200.f}, true},
                        Spot{{0.f, 0.f, 200.f}, true}, Spot{{50.f, 0.f, 100.f}, false},
                        Spot{{20.f, 0.f, 150.f}, false}, Spot{{100.f, 0.f, 150.f}, false}})
    EXPECT_EQ(pixelAt(s.world).a > 0, s.road) << s.world.x << "," << s.world.z;

  // Distance is measured along the line and the sideways offset is dropped: 2 m beside z 120 gives
  // 120, and x 50 on the east arm gives 200 + 50 = 250.
  EXPECT_NEAR(Minimap::DistanceAlong(road, {2.f, 0.f, 120.f}), 120.f, 1e-3f);
  EXPECT_NEAR(Minimap::DistanceAlong(road, {50.f, 0.f, 203.f}), 250.f, 1e-3f);
  // 245 m is 200 m north and 45 m east. The road's points there stand at x 40 and 50, so the
  // result has to be interpolated and not taken from the nearest point.
  const glm::vec3 at = Minimap::PointAt(road, 245.f);
  EXPECT_NEAR(at.x, 45.f, 1e-3f);
  EXPECT_NEAR(at.z, 200.f, 1e-3f);
}

// Indicators on their own: an object with the component, stepped at the fixed step.
TEST(TurnIndicatorRules, CancelAfterATurnOfEnoughAngleOnceTheWheelsComeBack) {
  // The engine comes first because the object and its component are created in it. No frames are
  // run: the test feeds the readings to the component itself.
  engine::Engine engine;
  engine.log.echo = false;
  auto* indicators = engine::GameObject::Create("TurnIndicators")->AddComponent<TurnIndicators>();
  struct Step {
    float heading, steering;
  };
  // The steps are fed in order after the side is switched on; after is the side expected once the
  // last of them has been read.
  struct Case {
    const char* what;
    Side side;
    std::vector<Step> steps;
    Side after;
  };
  // Gives count + 1 readings, both ends included, with the steering held the same throughout. From
  // 0 to 90 in 30 steps the heading moves 3 degrees at a time.
  auto turn = [](float from, float to, float steering, int count) {
    std::vector<Step> s;
    for (int i = 0; i <= count; ++i) s.push_back({from + (to - from) * static_cast<float>(i) / count, steering});
    return s;
  };
  // Takes the first list by value, so the appended steps go into a copy that is then returned.
  auto then = [](std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // A cancel needs both a large enough turn to the indicated side and the wheels coming back. The
  // lane change swings 20 degrees out and back, so it fails the first; the second case holds its
  // steering at 0.8 and fails the second. A 90 degree right turn must not cancel the left
  // indicator.
  const std::vector<Case> cases = {
      {"right turn of 90 degrees, wheels back", Side::Right, then(turn(0, 90, 0.8f, 30), {{90, 0.3f}, {90, 0.f}}),
       Side::None},
      {"right turn still steering", Side::Right, turn(0, 90, 0.8f, 30), Side::Right},
      {"a lane change is not a turn", Side::Right, then(turn(0, 20, 0.5f, 10), turn(20, 0, -0.5f, 10)), Side::Right},
      {"a left turn across north", Side::Left, then(turn(20, -60, -0.7f, 30), {{-60, 0.1f}}), Side::None},
      {"turning the other way", Side::Left, then(turn(0, 90, 0.8f, 30), {{90, 0.f}}), Side::Left},
      {"heading wraps past 180", Side::Right, then(turn(150, 230, 0.9f, 30), {{230, -0.2f}}), Side::None},
  };
  for (const Case& c : cases) {
    // One component serves the whole table and some cases end with the indicator still on, so it
    // is switched off first. Otherwise a case could inherit the angle turned in the one before.
    indicators->Switch(Side::None);
    indicators->Switch(c.side);
    for (const Step& s : c.steps) {
      // Wrapped as a real heading reads.
      float h = std::fmod(s.heading + 540.f, 360.f) - 180.f;
      // The heading is wrapped to between -180 and 180 before it gets here: 230 arrives as -130.
      // The component must therefore add up small changes across the jump, not subtract the first
      // heading from the last.
      indicators->Follow(h, s.steering);
    }
    EXPECT_EQ(indicators->side(), c.after) << c.what << " (turned " << indicators->turned() << ")";
  }
  // A second press of the same side switches it off; the other side's press switches over.
  indicators->Switch(Side::None);
  // Index 1 is the right side and 0 the left. The presses go right, left, left: on, switched over,
  // then off. An index outside these two must leave the state alone.
  indicators->IndicatorClick(1);
  EXPECT_EQ(indicators->side(), Side::Right);
  indicators->IndicatorClick(0);
  EXPECT_EQ(indicators->side(), Side::Left);
  indicators->IndicatorClick(0);
  EXPECT_EQ(indicators->side(), Side::None);
  indicators->IndicatorClick(7);
  EXPECT_EQ(indicators->side(), Side::None) << "no such side";
}

// City level 0 as the game builds it.
class NavigationInLevel : public CityLevelGame {
 protected:
  void SetUp() override {
    // A fatal failure in the helper would otherwise return from the helper alone, and the setup
    // would go on with a level that did not start.
    ASSERT_NO_FATAL_FAILURE(StartCityLevel("nav"));
    Run(13.0);  // past the intro: the player drives
    bus = engine::CarController::ActivePlayerVehicle();
    ASSERT_NE(bus, nullptr);
    ASSERT_TRUE(bus->canControl);
  }
  template <class T>
  T* Component(const char* name) {
    // Null when the object is missing and also when it lacks the component, so the tests check the
    // pointers they go on using.
    engine::GameObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Reads through the pointer without a check: the name must belong to an existing object with a
  // RectTransform.
  glm::vec2 MapPlace(const char* name) { return Component<engine::RectTransform>(name)->anchoredPosition; }
  // Puts the bus at rest on the ground at (x, z), turned `heading` degrees.
  void PlaceBus(float x, float z, float heading) {
    // The position is that of the bus's own origin at road height, and the rotation is about the
    // vertical axis alone. Clearing the velocity keeps a bus that was moving from sliding on from
    // its new place.
    bus->transform().SetPosition({x, 0.f, z});
    bus->transform().SetRotation(glm::angleAxis(glm::radians(heading), glm::vec3(0.f, 1.f, 0.f)));
    if (auto* body = bus->gameObject().GetComponent<engine::Rigidbody>()) body->velocity = glm::vec3(0.f);
  }
  // Sends the click through the event system instead of calling the button's handler, so it
  // succeeds when the interface accepts it. A missing object or event system counts as a failed
  // click.
  bool Click(const char* name) {
    engine::GameObject* o = Find(name);
    auto* ui = game->engine().GetSubsystem<engine::EventSystem>();
    return o && ui && ui->Click(*o).ok;
  }

  // Found once the player drives. A fatal failure in SetUp skips the test body, so the tests use
  // it unchecked.
  engine::CarController* bus = nullptr;
};

TEST_F(NavigationInLevel, MapMarkersStandWhereTheirThingsAreInTheWorld) {
  auto* map = Component<Minimap>("Minimap");
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(Find("minimap")->activeInHierarchy()) << "shown while the player drives";
  // Marker places are turned back into world positions with the map's own frame, so the checks are
  // in metres and do not depend on the map's size.
  const MinimapFrame& frame = map->frame();
  auto near = [&](glm::vec2 mapPlace, glm::vec3 world, const char* what) {
    const glm::vec3 back = frame.ToWorld(mapPlace);
    EXPECT_NEAR(back.x, world.x, 0.5f) << what;
    EXPECT_NEAR(back.z, world.z, 0.5f) << what;
  };
  near(MapPlace("minimapBus"), bus->transform().position(), "the bus");
  engine::GameObject* pick = Find("PickZone");
  ASSERT_NE(pick, nullptr);
  near(MapPlace("minimapStop 0"), pick->transform().position(), "the pick-up stop");
  EXPECT_EQ(Component<engine::Image>("minimapStop 0")->color.a, 1.f) << "open";
  EXPECT_TRUE(Find("minimapStop 2")->activeSelf()) << "the drop-off stop shows before it opens";
  EXPECT_LT(Component<engine::Image>("minimapStop 2")->color.a, 1.f) << "not open yet";
  EXPECT_FALSE(Find("minimapStop 1")->activeSelf()) << "this level has no fuel station";

  // The route leads from the bus to the pick-up stop, along the road.
  ASSERT_TRUE(map->routeTarget().has_value());
  EXPECT_EQ(map->routeTarget()->kind, game::NextStopPointer::StopKind::Pickup);
  ASSERT_EQ(map->routeDotsShown(), Minimap::kRouteDots);
  const auto& picture = map->picture();
  ASSERT_TRUE(picture);
  // Bus and pick-up stop both stand on the stretch along +z, so for a dot, lying between them on
  // the route comes down to comparing z.
  const float busZ = bus->transform().position().z, stopZ = pick->transform().position().z;
  for (const auto& dot : map->routeDots) {
    ASSERT_TRUE(dot && dot->activeSelf());
    const glm::vec2 at = dot->GetComponent<engine::RectTransform>()->anchoredPosition;
    const glm::vec3 world = frame.ToWorld(at);
    EXPECT_GT(world.z, busZ);
    EXPECT_LT(world.z, stopZ);
    // Map units become picture pixels by the ratio of the two widths. A pixel with alpha above
    // zero is drawn road.
    const glm::vec2 px = at * (static_cast<float>(picture->width()) / frame.size);
    EXPECT_GT(picture->GetPixel(static_cast<int>(px.x), static_cast<int>(px.y)).a, 0) << "a dot off the road";
  }

  // Once the pick-up is made the route leads on to the drop-off stop.
  game::TGameManager* gm = game::TGameManager::Instance.get();
  ASSERT_TRUE(gm && gm->levelManager && gm->levelManager->dropPoint);
  // Switching the two zones by hand stands for the boarding, which saves driving to the stop. The
  // short run that follows lets the map read the new state before it is checked.
  pick->SetActive(false);
  gm->levelManager->dropPoint->dropPoint->SetActive(true);
  Run(0.1);
  ASSERT_TRUE(map->routeTarget().has_value());
  EXPECT_EQ(map->routeTarget()->kind, game::NextStopPointer::StopKind::Dropoff);
  EXPECT_LT(Component<engine::Image>("minimapStop 0")->color.a, 1.f);
  EXPECT_EQ(Component<engine::Image>("minimapStop 2")->color.a, 1.f);
}

TEST_F(NavigationInLevel, MapGivesWayToTheStopPictureAndThePanels) {
  // One cover at a time, taken away again before the next, so a failure names the cover that
  // caused it. The map's own active flag is read, which shows that the map was switched off itself
  // and not just hidden with a parent.
  for (const char* cover : {"topDownCamIamge", "PanelPause", "hintLarge"}) {
    Find(cover)->SetActive(true);
    Run(0.05);
    EXPECT_FALSE(Find("minimap")->activeSelf()) << "under " << cover;
    Find(cover)->SetActive(false);
    Run(0.05);
    EXPECT_TRUE(Find("minimap")->activeSelf()) << "back after " << cover;
  }
  Find("rccCanvas")->SetActive(false);  // a cut scene
  Run(0.05);
  EXPECT_FALSE(Find("minimap")->activeSelf());
}

TEST_F(NavigationInLevel, LineUpHintReadsTheBusAtThePickupZone) {
  // The pick-up zone runs from z 70 to 90 on the road along +z.
  struct Case {
    float x, z, heading;
    const char* text;
  };
  // The first two places are also in the advice table, so the box of the real bus must lead to the
  // same words as the hand-made one. At z 30 the bus is too far from the zone for a hint.
  for (const Case& c : {Case{0.f, 60.f, 0.f, "forward 16 m"}, Case{0.f, 80.f, 30.f, "straighten up"},
                        Case{0.f, 30.f, 0.f, ""}}) {
    PlaceBus(c.x, c.z, c.heading);
    // A single frame is enough for the hint to read the new place and leaves the bus hardly any
    // time to move from it.
    Run(1.0 / 60.0);
    auto* hint = Component<LineUpHint>("DrivingAids");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->shown(), c.text) << c.z;
    EXPECT_EQ(Find("lineUpHint")->activeSelf(), *c.text != '\0') << c.z;
    if (*c.text) {
      EXPECT_EQ(Component<engine::Text>("lineUpHintText")->text, c.text);
    }
  }
}

// Clicks the real button and then compares the lamps, the arrow and the tick count with the one
// lit state, so that they cannot drift apart.
TEST_F(NavigationInLevel, IndicatorBlinksOnTheFixedStepWithLampsArrowAndTicks) {
  auto* indicators = Component<TurnIndicators>("TurnIndicators");
  ASSERT_NE(indicators, nullptr);
  ASSERT_EQ(indicators->rightLamps.size(), 2u);
  ASSERT_TRUE(Click("IndicatorClick 1"));
  EXPECT_EQ(indicators->side(), Side::Right);
  // Lit for the first 0.4 s of every 0.8 s, dark for the rest, one tick at each change.
  std::vector<bool> lit;
  // Samples come before the run, at 0, 0.2, 0.4 s and so on to 1.4 s. The eighth run still moves
  // the clock to 1.6 s, where a third lit phase begins, which is why five ticks are expected after
  // eight samples.
  for (int step = 0; step < 8; ++step) {
    lit.push_back(indicators->lit());
    for (const auto& lamp : indicators->rightLamps) EXPECT_EQ(lamp->activeSelf(), indicators->lit());
    for (const auto& lamp : indicators->leftLamps) EXPECT_FALSE(lamp->activeSelf());
    EXPECT_EQ(indicators->rightArrow->color,
              indicators->lit() ? TurnIndicators::kArrowLit : TurnIndicators::kArrowDark);
    Run(0.2);
  }
  EXPECT_EQ(lit, (std::vector<bool>{true, true, false, false, true, true, false, false}));
  EXPECT_EQ(indicators->ticks(), 5) << "on, off, on, off and on again at 1.6 s";
  // The lamps are lit at this moment, so the press itself has to darken them; no frame is run
  // before they are checked.
  ASSERT_TRUE(Click("IndicatorClick 1"));
  EXPECT_EQ(indicators->side(), Side::None);
  for (const auto& lamp : indicators->rightLamps) EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(NavigationInLevel, IndicatorCancelsItselfAfterTheBusTakesTheTurn) {
  // The bot drives the level: the pick-up, then right at the corner (0, 220).
  auto* indicators = Component<TurnIndicators>("TurnIndicators");
  ASSERT_NE(indicators, nullptr);
  // The bot steers the bus but the test presses the indicator, so cancelling is tested on a turn
  // driven through the real vehicle.
  app::AutoplayBotSwitch bot(game->engine());
  bot.Set(true);
  double waited = 0.0;
  // Waits in game time, with a limit so that a stuck bus fails the test instead of hanging it. At
  // z 170 the corner is still 50 m ahead, which leaves room to indicate before the turn.
  while (bus->transform().position().z < 170.f && waited < 120.0) {
    Run(0.5);
    waited += 0.5;
  }
  ASSERT_GE(bus->transform().position().z, 170.f) << "the bot never got near the corner";
  ASSERT_LT(bus->transform().position().x, 5.f);
  indicators->IndicatorClick(1);
  bool stillOnInTheTurn = false;
  // waited carries on from the first loop, so 180 is the limit for the whole drive. The steps are
  // shorter here so that some samples fall inside the turn.
  while (bus->transform().position().x < 40.f && waited < 180.0) {
    Run(0.1);
    waited += 0.1;
    // forward().x is the sine of the heading, so this window is roughly 30 to 64 degrees into the
    // right turn. An indicator that cancelled too early would leave the flag false.
    if (bus->transform().forward().x > 0.5f && bus->transform().forward().x < 0.9f)
      stillOnInTheTurn |= indicators->side() == Side::Right;
  }
  ASSERT_GE(bus->transform().position().x, 40.f) << "the bot never took the corner";
  EXPECT_GT(waited, 10.0) << "the pick-up stop comes first";
  EXPECT_TRUE(stillOnInTheTurn) << "on through the turn";
  EXPECT_EQ(indicators->side(), Side::None) << "off once driving east (turned " << indicators->turned() << ")";
}

TEST_F(NavigationInLevel, DriverHudCommandReadsTheAidsAndSwitchesTheIndicators) {
  app::Driver driver(*game);
  // One JSON command goes in and one JSON reply comes out. Without further fields the hud command
  // just reports the state; with an indicator field it switches first and then reports.
  nlohmann::json r = driver.HandleLine(R"({"cmd":"hud"})");
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_EQ(r["indicator"], "off");
  EXPECT_EQ(r["lineUp"], "");
  EXPECT_EQ(r["minimap"]["shown"], true);
  EXPECT_EQ(r["minimap"]["target"], "pick-up");
  EXPECT_EQ(r["minimap"]["routeDots"], Minimap::kRouteDots);

  r = driver.HandleLine(R"({"cmd":"hud","indicator":"left"})");
  EXPECT_EQ(r["indicator"], "left") << r.dump();
  EXPECT_EQ(r["indicatorLit"], true);
  PlaceBus(0.f, 60.f, 0.f);
  // Thirty frames are half a second, past the 0.4 s lit phase and short of the next one at 0.8 s.
  // The bus was put at rest, so the line-up distance still holds afterwards.
  driver.HandleLine(R"({"cmd":"frames","count":30})");
  r = driver.HandleLine(R"({"cmd":"hud"})");
  EXPECT_EQ(r["indicatorLit"], false) << "dark half a second on";
  EXPECT_EQ(r["lineUp"], "forward 16 m");
  EXPECT_EQ(driver.HandleLine(R"({"cmd":"hud","indicator":"off"})")["indicator"], "off");

  // An unknown word and a value of the wrong type must both be refused with an error that names
  // the field.
  for (const char* bad : {R"({"cmd":"hud","indicator":"sideways"})", R"({"cmd":"hud","indicator":1})"}) {
    r = driver.HandleLine(bad);
    EXPECT_FALSE(r["ok"].get<bool>()) << bad;
    // Reading with a default keeps a reply without an error field from throwing; the search then
    // finds nothing and the check fails with the reply printed.
    EXPECT_NE(r.value("error", "").find("indicator"), std::string::npos) << r.dump();
  }
}

TEST_F(NavigationInLevel, MirrorLooksBackInTheDrivingViewsOnEveryFewFrames) {
  auto* mirror = Component<game::RearViewMirror>("RearViewMirror");
  ASSERT_NE(mirror, nullptr);
  engine::Camera* camera = mirror->mirrorCamera.get();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(camera->targetTexture);
  // The HUD image must hold the very texture the mirror camera draws into; a different one would
  // leave the mirror picture unchanging.
  EXPECT_EQ(Component<engine::Image>("rearViewMirror")->texture, camera->targetTexture);
  EXPECT_LE(camera->targetTexture->width() * camera->targetTexture->height(), 256 * 80) << "a small texture";
  // A dot product below -0.9 means the two directions are more than about 154 degrees apart, so
  // the camera may tilt a little but must face the rear.
  EXPECT_LT(glm::dot(camera->transform().forward(), bus->transform().forward()), -0.9f) << "looks back";

  engine::VehicleCamera* view = engine::VehicleCamera::ActivePlayerCamera();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->cameraMode(), engine::VehicleCamera::kChaseMode);
  // Runs whole game frames and returns how many of them the mirror drew, along with the camera's
  // enabled flag after each one. The counter is compared with its value at the start, so earlier
  // frames do not matter.
  auto drawnOver = [&](int frames) {
    const std::uint64_t before = mirror->framesDrawn();
    std::vector<bool> enabled;
    for (int i = 0; i < frames; ++i) {
      game->Frame();
      enabled.push_back(camera->enabled());
    }
    return std::pair{mirror->framesDrawn() - before, enabled};
  };
  const int every = mirror->renderEvery;
  // The interval is used as a divisor below and sets the number of frames to run, so zero would
  // break the test itself.
  ASSERT_GE(every, 1);
  // Five full intervals must give exactly five drawn frames, whatever point of the interval the
  // count starts at.
  const int frames = every * 5;
  auto [drawn, enabled] = drawnOver(frames);
  EXPECT_TRUE(Find("rearViewMirror")->activeSelf());
  EXPECT_EQ(drawn, 5u);
  // The camera draws on one frame of every `every`, evenly.
  for (std::size_t i = 0; i < enabled.size(); ++i)
    EXPECT_EQ(enabled[i], enabled[i % static_cast<std::size_t>(every)]) << "frame " << i;

  // The view changes step through a cycle from chase to driver's to static and back to chase, so
  // their order matters to the checks that follow.
  view->ChangeCamera();  // the driver's view keeps the mirror
  EXPECT_EQ(drawnOver(frames).first, 5u);
  EXPECT_TRUE(Find("rearViewMirror")->activeSelf());
  view->ChangeCamera();  // the level's static view has none
  EXPECT_EQ(drawnOver(frames).first, 0u);
  EXPECT_FALSE(Find("rearViewMirror")->activeSelf());
  EXPECT_FALSE(camera->enabled());
  view->ChangeCamera();
  EXPECT_EQ(drawnOver(every).first, 1u) << "back in the chase view, it draws at once";

  // Two full intervals without a drawn frame show that drawing has stopped, not just that a frame
  // between two draws was looked at. The cover is removed again so the next one is tested alone.
  for (const char* cover : {"hintsmall", "PanelPause"}) {
    Find(cover)->SetActive(true);
    EXPECT_EQ(drawnOver(every * 2).first, 0u) << cover;
    EXPECT_FALSE(Find("rearViewMirror")->activeSelf()) << cover;
    Find(cover)->SetActive(false);
  }
}

}  // namespace
