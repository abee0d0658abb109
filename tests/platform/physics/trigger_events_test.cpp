#include "physics_fixture.h"

#include "platform/core/game_object.h"

#include <cstdio>
#include <string>
#include <utility>

namespace physics_test {
namespace {

class TriggerEventsTest : public PhysicsTest {};

TEST_F(TriggerEventsTest, BodyDrivingThroughZoneGetsEnterStaysExitInOrder) {
  // Zone reaches x = +-1, the body +-0.5 around its centre: they overlap
  // while the centre is within +-1.5. The centre is -3.05 + 0.2 k after step k.
  Probe(BoxObject("Zone", {0, 0, 0}, {2, 2, 2}, true));
  Rigidbody* bus = BodyObject("Bus", {-3.05f, 0, 0}, {1, 1, 1}, {10, 0, 0});
  Probe(&bus->gameObject())->recordStays = false;
  Step(30);

  Calls expected{"enter:Zone(Bus)@8", "enter:Bus(Zone)@8"};
  for (int k = 9; k <= 22; ++k) expected.push_back("stay:Zone(Bus)@" + std::to_string(k));
  expected.push_back("exit:Zone(Bus)@23");
  expected.push_back("exit:Bus(Zone)@23");
  EXPECT_EQ(log, expected);
  EXPECT_EQ(world.triggerPairCount(), 0u);
}

TEST_F(TriggerEventsTest, ColliderOnChildReportsToItsObjectAndToTheBodyObject) {
  GameObject* zone = BoxObject("Zone", {0, 0, 0}, {4, 4, 4}, true);
  Probe(zone);
  GameObject* bus = GameObject::Create("Bus");
  bus->transform().SetPosition({0.5f, 0, 0});
  bus->AddComponent<Rigidbody>();
  Probe(bus);
  GameObject* body = BoxObject("Body", {0.5f, 0, 0}, {1, 1, 1}, false, bus);
  Probe(body);
  Step();
  // Each callee gets the collider of the other side: the zone hears of the
  // child's collider, the child and the body's object of the zone's.
  EXPECT_EQ(log, (Calls{"enter:Zone(Body)@1", "enter:Body(Zone)@1", "enter:Bus(Zone)@1"}));
  EXPECT_EQ(body->GetComponent<Collider>()->attachedRigidbody(), bus->GetComponent<Rigidbody>());
}

TEST_F(TriggerEventsTest, PairsAreDeliveredByInstanceIdNotByPosition) {
  // Created C, B, A but laid out A, B, C along the road: the order is C, B, A.
  for (const char* name : {"C", "B", "A"}) {
    const float x = name[0] == 'A' ? -1.f : name[0] == 'B' ? 0.f : 1.f;
    Probe(BoxObject(name, {x, 0, 0}, {1.5f, 2, 2}, true))->recordStays = false;
  }
  BodyObject("Bus", {0, 0, 0}, {3, 1, 1});
  Step();
  EXPECT_EQ(log, (Calls{"enter:C(Bus)@1", "enter:B(Bus)@1", "enter:A(Bus)@1"}));
}

TEST_F(TriggerEventsTest, OnlyPairsWithABodyAndOnlyAcrossBodiesAreReported) {
  // Two statics overlapping: nothing. A body's own trigger and solid box: nothing.
  Probe(BoxObject("StaticZone", {10, 0, 0}, {2, 2, 2}, true));
  Probe(BoxObject("Kerb", {10, 0, 0}, {1, 1, 1}));
  Rigidbody* bus = BodyObject("Bus", {0, 0, 0}, {2, 2, 2});
  Probe(&bus->gameObject());
  GameObject* door = BoxObject("Door", {0, 0, 0}, {1, 1, 1}, true, &bus->gameObject());
  Probe(door);
  Step(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerEventsTest, TwoTriggersMeetWhenOneIsOnABody) {
  GameObject* zone = BoxObject("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Probe(zone)->recordStays = false;
  GameObject* walker = BoxObject("Walker", {0, 0, 0}, {1, 1, 1}, true);
  walker->AddComponent<Rigidbody>()->isKinematic = true;
  Probe(walker)->recordStays = false;
  Step();
  EXPECT_EQ(log, (Calls{"enter:Zone(Walker)@1", "enter:Walker(Zone)@1"}));
}

TEST_F(TriggerEventsTest, KinematicBodyMovedByMovePositionEntersAtTheNextStep) {
  Probe(BoxObject("Zone", {0, 0, 0}, {2, 2, 2}, true))->recordStays = false;
  Rigidbody* bus = BodyObject("Bus", {-10, 0, 0}, {1, 1, 1});
  bus->isKinematic = true;
  Step();
  bus->MovePosition({0, 0, 0});
  EXPECT_EQ(bus->position().x, -10.f);  // not before the step
  Step();
  EXPECT_EQ(bus->position().x, 0.f);
  EXPECT_EQ(log, (Calls{"enter:Zone(Bus)@2"}));
}

TEST_F(TriggerEventsTest, FastBodyCannotSkipAThinZone) {
  // 1 m per step through a zone 0.1 m thick, never overlapping it at a step's end.
  Probe(BoxObject("Checkpoint", {0.55f, 0, 0}, {0.1f, 4, 4}, true));
  BodyObject("Bus", {-1, 0, 0}, {0.2f, 1, 1}, {50, 0, 0});
  Step(3);
  EXPECT_EQ(log, (Calls{"enter:Checkpoint(Bus)@2", "exit:Checkpoint(Bus)@3"}));
}

TEST_F(TriggerEventsTest, DisablingAColliderEndsItsPairsAtOnce) {
  GameObject* zone = BoxObject("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Probe(zone)->recordStays = false;
  Rigidbody* bus = BodyObject("Bus", {0, 0, 0}, {1, 1, 1});
  Probe(&bus->gameObject())->recordStays = false;
  Step();
  log.clear();
  zone->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(log, (Calls{"exit:Zone(Bus)@1", "exit:Bus(Zone)@1"}));
  Step(2);
  EXPECT_EQ(log.size(), 2u);
  zone->GetComponent<BoxCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(log, (Calls{"exit:Zone(Bus)@1", "exit:Bus(Zone)@1", "enter:Zone(Bus)@4", "enter:Bus(Zone)@4"}));
}

// The stop-zone pattern: the body's handler switches the zone off in a Stay.
class SwitchOffOnStay : public Component {
 public:
  Calls* log = nullptr;
  void OnTriggerStay(Collider& other) override {
    log->push_back("stay:" + other.gameObject().name);
    other.gameObject().SetActive(false);
  }
  void OnTriggerExit(Collider& other) override { log->push_back("exit:" + other.gameObject().name); }
};

TEST_F(TriggerEventsTest, ZoneSwitchedOffInAStayEndsWithOneExitPerPairAndNoLateStay) {
  GameObject* zone = BoxObject("Zone", {0, 0, 0}, {6, 6, 6}, true);
  Rigidbody* bus = BodyObject("Bus", {0, 0, 0}, {2, 2, 2});
  BoxObject("DoorSensor", {0, 0, 0}, {1, 1, 1}, true, &bus->gameObject());
  bus->gameObject().AddComponent<SwitchOffOnStay>()->log = &log;
  Step();  // enters
  Step();  // the first Stay switches the zone off
  // Two pairs (the body's box and its door sensor): one Stay, then both
  // Exits; the second pair's Stay, still waiting, is dropped.
  EXPECT_EQ(log, (Calls{"stay:Zone", "exit:Zone", "exit:Zone"}));
  EXPECT_FALSE(zone->activeSelf());
  Step(2);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TriggerEventsTest, DestroyedZoneSendsExitToTheSurvivorOnly) {
  GameObject* zone = BoxObject("Zone", {0, 0, 0}, {2, 2, 2}, true);
  Probe(zone)->recordStays = false;
  Rigidbody* bus = BodyObject("Bus", {0, 0, 0}, {1, 1, 1});
  Probe(&bus->gameObject())->recordStays = false;
  Step();
  Destroy(zone);
  Step();  // the zone goes at the end of this frame
  EXPECT_EQ(log, (Calls{"enter:Zone(Bus)@1", "enter:Bus(Zone)@1", "exit:Bus(Zone)@2"}));
  Step(2);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(TriggerEventsTest, DestroyedBodySendsExitToTheZones) {
  Probe(BoxObject("Zone", {0, 0, 0}, {2, 2, 2}, true))->recordStays = false;
  GameObject* bus = GameObject::Create("Bus");
  bus->AddComponent<Rigidbody>();
  Probe(bus)->recordStays = false;
  BoxObject("Body", {0, 0, 0}, {1, 1, 1}, false, bus);
  Step();
  Destroy(bus);
  Step(2);
  EXPECT_EQ(log, (Calls{"enter:Zone(Body)@1", "enter:Bus(Zone)@1", "exit:Zone(Body)@2"}));
  EXPECT_EQ(world.bodyCount(), 0u);
}

// Destroys an object at once from inside a trigger callback.
class DestroyAtOnce : public Component {
 public:
  GameObject* victim = nullptr;
  Calls* log = nullptr;
  void OnTriggerEnter(Collider& other) override {
    log->push_back("enter:" + gameObject().name + "(" + other.gameObject().name + ")");
    if (victim) Engine::Current()->DestroyImmediate(std::exchange(victim, nullptr));
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back("exit:" + gameObject().name + "(" + other.gameObject().name + ")");
  }
};

TEST_F(TriggerEventsTest, BodyDestroyedAtOnceInACallbackIsNeverTouchedAgain) {
  GameObject* first = BoxObject("First", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* second = BoxObject("Second", {0, 0, 0}, {2, 2, 2}, true);
  Rigidbody* bus = BodyObject("Bus", {0, 0, 0}, {1, 1, 1});
  auto* killer = first->AddComponent<DestroyAtOnce>();
  killer->victim = &bus->gameObject();
  killer->log = &log;
  second->AddComponent<DestroyAtOnce>()->log = &log;
  Step(3);
  // The first zone hears its Exit while the bus still exists; the second
  // zone's waiting Enter is dropped with the pair, so it hears nothing.
  EXPECT_EQ(log, (Calls{"enter:First(Bus)", "exit:First(Bus)"}));
  EXPECT_EQ(world.triggerPairCount(), 0u);
}

// Destroys (at the end of the frame) another object from a trigger callback.
class DestroyLater : public Component {
 public:
  GameObject* victim = nullptr;
  void OnTriggerEnter(Collider&) override {
    if (victim) Destroy(std::exchange(victim, nullptr));
  }
};

TEST_F(TriggerEventsTest, ObjectDestroyedByAnEarlierEventOfTheBatchGetsNoMore) {
  GameObject* first = BoxObject("First", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* second = BoxObject("Second", {0, 0, 0}, {2, 2, 2}, true);
  Probe(second)->recordStays = false;
  Rigidbody* bus = BodyObject("Bus", {0, 0, 0}, {1, 1, 1});
  Probe(&bus->gameObject())->recordStays = false;
  first->AddComponent<DestroyLater>()->victim = second;
  Step(2);
  EXPECT_EQ(log, (Calls{"enter:Bus(First)@1", "enter:Bus(Second)@1", "exit:Bus(Second)@1"}));
}

TEST_F(TriggerEventsTest, UnloadedSceneSendsExitsOnlyToObjectsThatStay) {
  e.scenes.RegisterScene("Level", [this](Scene&) { Probe(BoxObject("Zone", {0, 0, 0}, {2, 2, 2}, true)); });
  e.scenes.RegisterScene("Menu", [](Scene&) {});
  e.scenes.LoadScene("Level");
  Step();
  Rigidbody* bus = BodyObject("Bus", {0, 0, 0}, {1, 1, 1});
  Probe(&bus->gameObject())->recordStays = false;
  DontDestroyOnLoad(&bus->gameObject());
  Step();
  e.scenes.LoadScene("Menu");
  Step();
  EXPECT_EQ(log, (Calls{"enter:Zone(Bus)@2", "enter:Bus(Zone)@2", "stay:Zone(Bus)@3", "exit:Bus(Zone)@3"}));
}

}  // namespace

// A world added after the objects exist finds them at its first step.
TEST(PhysicsWorldLate, WorldAddedAfterTheObjectsFindsThemOnce) {
  Engine e;
  Calls log;
  int step = 0;
  GameObject* zone = GameObject::Create("Zone");
  zone->AddComponent<BoxCollider>()->isTrigger = true;
  zone->transform().localScale = glm::vec3(2.f);
  zone->AddComponent<TriggerProbe>(&log, &step)->recordStays = false;
  GameObject* bus = GameObject::Create("Bus");
  bus->AddComponent<BoxCollider>();
  bus->AddComponent<Rigidbody>();
  PhysicsWorld& world = e.AddSubsystem<PhysicsWorld>();
  ++step;
  e.Step(0.02);
  EXPECT_EQ(world.colliderCount(), 2u);
  EXPECT_EQ(world.bodyCount(), 1u);
  EXPECT_EQ(log, (Calls{"enter:Zone(Bus)@1"}));
}

TEST(PhysicsWorldShutdown, EngineTornDownWithLivePairsDeliversNothing) {
  Calls log;
  int step = 0;
  {
    Engine e;
    e.AddSubsystem<PhysicsWorld>();
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<TriggerProbe>(&log, &step);
    GameObject* bus = GameObject::Create("Bus");
    bus->AddComponent<BoxCollider>();
    bus->AddComponent<Rigidbody>();
    bus->AddComponent<TriggerProbe>(&log, &step);
    ++step;
    e.Step(0.02);
    EXPECT_EQ(log.size(), 2u);
    log.clear();
  }
  EXPECT_TRUE(log.empty());
}

}  // namespace physics_test

namespace physics_test {
namespace {

// A small busy level, run for 4 s: every event and every final position.
std::string RunLevel() {
  Engine e;
  e.AddSubsystem<PhysicsWorld>();
  Calls log;
  int step = 0;
  for (int i = 0; i < 12; ++i) {
    GameObject* zone = GameObject::Create("Zone" + std::to_string(i));
    zone->transform().SetPosition({(i % 6) * 12.f, 0, (i / 6) * 10.f});
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {6, 4, 8};
    zone->AddComponent<TriggerProbe>(&log, &step)->recordStays = false;
  }
  GameObject* wall = GameObject::Create("Wall");
  wall->transform().SetPosition({75, 0, 5});
  wall->AddComponent<BoxCollider>()->size = {1, 4, 30};
  std::vector<Rigidbody*> buses;
  for (int i = 0; i < 6; ++i) {
    GameObject* bus = GameObject::Create("Bus" + std::to_string(i));
    bus->transform().SetPosition({-5.f - i, 0, (i % 2) * 10.f});
    bus->AddComponent<BoxCollider>()->size = {4, 2, 2};
    auto* rb = bus->AddComponent<Rigidbody>();
    rb->velocity = {8.f + 3.f * i, 0, 0.4f * (i - 3)};
    rb->angularVelocity = {0, 0.2f * (i - 2), 0};
    rb->drag = 0.05f * i;
    buses.push_back(rb);
  }
  for (step = 1; step <= 200; ++step) e.Step(0.02);
  std::string out;
  for (const std::string& line : log) out += line + "\n";
  char buffer[96];
  for (Rigidbody* rb : buses) {
    const glm::vec3 p = rb->position();
    std::snprintf(buffer, sizeof buffer, "%s %.6f %.6f %.6f\n", rb->gameObject().name.c_str(), p.x, p.y, p.z);
    out += buffer;
  }
  return out;
}

TEST(PhysicsDeterminism, TheSameLevelRunsTheSameEveryTime) {
  const std::string first = RunLevel();
  EXPECT_NE(first.find("enter:Zone4"), std::string::npos);
  EXPECT_NE(first.find("exit:Zone0"), std::string::npos);
  EXPECT_EQ(RunLevel(), first);
}

}  // namespace
}  // namespace physics_test
