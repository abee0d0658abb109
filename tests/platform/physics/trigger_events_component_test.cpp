// A zone's enter and exit signals count a body once, however many of its
// colliders cross, and only for the zone's tag.

#include "physics_fixture.h"

#include "platform/core/game_object.h"
#include "platform/physics/trigger_events.h"

#include <algorithm>

namespace physics_test {
namespace {

class TriggerEventsComponentTest : public PhysicsTest {};

TEST_F(TriggerEventsComponentTest, ABodyOfTwoCollidersEntersAndLeavesOnce) {
  GameObject* zone = BoxObject("Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* events = zone->AddComponent<TriggerEvents>();
  int entered = 0, left = 0;
  events->onEnter.AddBound(events, [&] { ++entered; });
  events->onExit.AddBound(events, [&] { ++left; });

  // Two boxes 1 m apart on one body driving through at 12 m/s; a second body
  // with another tag goes through too and is not counted.
  Rigidbody* bus = BodyObject("Bus", {-4.f, 0, 0}, {0.2f, 0.2f, 0.2f}, {12, 0, 0});
  bus->gameObject().tag = "Player";
  for (float x : {-0.5f, 0.5f})
    BoxObject("Part", {-4.f + x, 0, 0}, {0.5f, 0.5f, 0.5f}, false, &bus->gameObject())->tag = "Player";
  BodyObject("Car", {-4.f, 0, 0.5f}, {0.5f, 0.5f, 0.5f}, {12, 0, 0})->gameObject().tag = "Untagged";

  int maxInside = 0;
  for (int k = 0; k < 60; ++k) {
    Step();
    maxInside = std::max(maxInside, events->inside());
  }
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
  EXPECT_GE(maxInside, 2) << "both parts were inside together";
  EXPECT_EQ(events->inside(), 0);
}

}  // namespace
}  // namespace physics_test
