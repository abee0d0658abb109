// The parts that let a step cost only what moves: the static tree answers as
// a search of every box would, a static collider's cached box follows every
// way its pose or shape can change, a collider finds its body again when the
// hierarchy changes, layers and masks filter pairs, and stays go only to
// components that handle them.

#include "physics_fixture.h"

#include "platform/core/game_object.h"
#include "platform/physics/aabb_tree.h"

#include <algorithm>
#include <functional>
#include <random>

namespace physics_test {
namespace {

// The tree is checked against a brute-force scan of the same boxes. The fixed seed makes a failure
// repeatable.
TEST(AabbTreeTest, QueriesFindWhatASearchOfEveryBoxFinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(-200.f, 200.f);
  std::uniform_real_distribution<float> size(0.2f, 12.f);
  AabbTree tree;
  std::vector<Bounds> boxes;
  std::vector<int> proxies;
  // The y of a centre is scaled to within 10 either way while x and z reach 200, so the boxes lie
  // in a flat layer and queries overlap more of them.
  auto randomBox = [&] { return Bounds({at(random), at(random) * 0.05f, at(random)}, {size(random), 3.f, size(random)}); };
  for (int i = 0; i < 400; ++i) {
    boxes.push_back(randomBox());
    proxies.push_back(tree.Insert(boxes.back(), i));
  }
  // Move some a little (they stay in their grown box) and some far; remove a few.
  for (int i = 0; i < 400; i += 3) {
    // With i going up in threes, even ones (0, 6, 12) get a new random box and odd ones (3, 9, 15)
    // shift by 0.05. The box is stored before Move, so the scan below compares against what the
    // tree was told.
    boxes[i] = i % 2 ? boxes[i].Translated({0.05f, 0.f, 0.f}) : randomBox();
    tree.Move(proxies[i], boxes[i]);
  }
  std::vector<bool> gone(400, false);
  // Takes out 5, 12, 19 and so on up to 397: 57 boxes, which leaves 343 in the tree.
  for (int i = 5; i < 400; i += 7) {
    tree.Remove(proxies[i]);
    gone[i] = true;
  }
  ASSERT_TRUE(tree.Valid());
  // A balanced binary tree of 343 leaves is about 9 levels deep, so 20 leaves slack yet still
  // catches a tree that degenerates into a chain.
  EXPECT_LE(tree.height(), 20);
  for (int q = 0; q < 50; ++q) {
    const Bounds query = randomBox();
    std::vector<int> found;
    tree.Query(query, [&](int item) { found.push_back(item); });
    // binary_search below needs sorted input, and the query promises no order.
    std::sort(found.begin(), found.end());
    // Only a missed box or a removed one fails. A live box reported without touching the query is
    // accepted, because the tree may answer from grown boxes.
    for (int i = 0; i < 400; ++i) {
      if (gone[i]) {
        EXPECT_FALSE(std::binary_search(found.begin(), found.end(), i)) << "removed " << i;
      } else if (boxes[i].Intersects(query)) {
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << "missed " << i;
      }
    }
  }
}

TEST(TransformStampTest, AChangeStampsTheTransformAndEveryDescendantOnly) {
  Engine e;
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root);
  GameObject* grandchild = GameObject::Create("Grandchild", child);
  GameObject* other = GameObject::Create("Other");
  const auto stamps = [&] {
    return std::vector<std::uint64_t>{root->transform().changeStamp(), child->transform().changeStamp(),
                                      grandchild->transform().changeStamp(), other->transform().changeStamp()};
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<bool> moved;  // root, child, grandchild, other
  };
  // The cases run in order on one hierarchy and build on each other: by the last one, child and
  // grandchild hang under other, so a stamp from rewriting an equal value would show on all three.
  const Case cases[] = {
      {"root position written", [&] { root->transform().localPosition = glm::vec3(1, 2, 3); }, {true, true, true, false}},
      {"child rotation by +=", [&] { child->transform().localRotation *= glm::quat(glm::vec3(0, 1, 0)); },
       {false, true, true, false}},
      {"grandchild scale", [&] { grandchild->transform().localScale = glm::vec3(2.f); }, {false, false, true, false}},
      {"child by SetPosition", [&] { child->transform().SetPosition({9, 9, 9}); }, {false, true, true, false}},
      {"child moved under other", [&] { child->SetParent(other); }, {false, true, true, false}},
      {"the same value again", [&] { other->transform().localPosition = other->transform().localPosition.value(); },
       {false, false, false, false}},
  };
  for (const Case& c : cases) {
    // The epoch opens before the snapshot, so a transform stamped by the previous case can still
    // show a new stamp in this one.
    Transform::BeginChangeEpoch();
    const std::vector<std::uint64_t> before = stamps();
    c.change();
    const std::vector<std::uint64_t> after = stamps();
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i] != before[i], c.moved[i]) << c.what << " #" << i;
  }
}

class BroadphaseTest : public PhysicsTest {};

// A body parked at (20, 0, 0), a zone 20 m away from it: each way of moving
// or reshaping the zone after the world has cached its box brings the zone
// onto the body, and the next step finds the pair.
TEST_F(BroadphaseTest, AStaticZoneFollowsItsTransformItsParentAndItsShape) {
  struct Case {
    const char* what;
    std::function<void(GameObject& holder, GameObject& zone)> move;
  };
  // Each case ends with the zone at (20, 0, 0). For example, its local (0, 0, 20) plus a parent at
  // (20, 0, -20) gives that point, and a 90 degree turn about y swings +z onto +x.
  const Case cases[] = {
      {"its position", [](GameObject&, GameObject& zone) { zone.transform().localPosition = glm::vec3(20, 0, 0); }},
      {"its parent's position", [](GameObject& holder, GameObject&) { holder.transform().SetPosition({20, 0, -20}); }},
      {"its parent's turn", [](GameObject& holder, GameObject&) { holder.transform().Rotate({0, 90, 0}); }},
      {"its centre", [](GameObject&, GameObject& zone) { zone.GetComponent<BoxCollider>()->center = glm::vec3(20, 0, -20); }},
      {"a new parent",
       [](GameObject&, GameObject& zone) {
         GameObject* far = GameObject::Create("Far");
         far->transform().SetPosition({20, 0, -20});
         // Passing false keeps the local position (0, 0, 20) rather than the world one, so the
         // zone jumps with its new parent.
         zone.SetParent(far, false);
       }},
  };
  for (const Case& c : cases) {
    log.clear();
    GameObject* holder = GameObject::Create("Holder");
    GameObject* zone = BoxObject("Zone", {0, 0, 20}, {2, 4, 4}, true, holder);
    Probe(zone)->recordStays = false;
    Rigidbody* body = BodyObject("Bus", {20, 0, 0}, {1, 1, 1});
    body->isKinematic = true;
    // These steps let the world cache the zone's box at its old place; without them the move would
    // not test a stale box.
    Step(3);
    ASSERT_TRUE(log.empty()) << c.what << ": nothing touches yet";
    c.move(*holder, *zone);
    Step();
    EXPECT_EQ(log, Calls{"enter:Zone(Bus)@" + std::to_string(step)}) << c.what;
    Destroy(holder);
    // Named separately because the last case has taken the zone out from under the holder.
    Destroy(zone);
    Destroy(&body->gameObject());
    // Destroy takes effect at the end of a frame, so this step clears the objects before the next
    // case builds its own.
    Step();
  }
}

TEST_F(BroadphaseTest, AColliderMovedUnderABodyMovesWithItAndStaysBehindWhenTakenOff) {
  GameObject* wall = BoxObject("Wall", {10, 0, 0}, {1, 4, 4});
  Rigidbody* bus = BodyObject("Bus", {0, 0, 0}, {1, 1, 1});
  GameObject* nose = BoxObject("Nose", {3, 0, 0}, {1, 1, 1});
  Step();
  EXPECT_EQ(nose->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  nose->SetParent(&bus->gameObject());
  // The new body is found at once, with no step in between.
  EXPECT_EQ(nose->GetComponent<Collider>()->attachedRigidbody(), bus);
  bus->velocity = {10, 0, 0};
  // One second at 10 m/s would carry the bus 10 m. The nose's front is 3.5 m ahead of the bus's
  // origin, so the wall face at 9.5 stops it at 6.
  Step(50);
  EXPECT_NEAR(bus->position().x, 6.f, 2e-3f) << "the nose, 3 m ahead, stops it at the wall's face (9.5)";
  // Unparenting keeps the world position, 6 + 3 = 9, while the bus backs off 4 m in the next 20
  // steps.
  nose->SetParent(nullptr);
  EXPECT_EQ(nose->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  bus->velocity = {-10, 0, 0};
  Step(20);
  EXPECT_NEAR(nose->transform().position().x, 9.f, 1e-3f) << "left behind, static";
  (void)wall;
}

TEST_F(BroadphaseTest, ARigidbodyAddedOrDestroyedChangesWhichCollidersMove) {
  GameObject* bus = BoxObject("Bus", {0, 0, 0}, {1, 1, 1});
  Step();
  EXPECT_EQ(world.staticCount(), 1u);
  auto* body = bus->AddComponent<Rigidbody>();
  body->velocity = {5, 0, 0};
  Step(10);
  EXPECT_EQ(world.staticCount(), 0u);
  EXPECT_NEAR(bus->transform().position().x, 1.f, 1e-3f);
  // Only the component is destroyed; the object and its collider stay, and the collider must count
  // as static again.
  Destroy(body);
  Step(10);
  EXPECT_EQ(world.staticCount(), 1u);
  EXPECT_EQ(bus->GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

TEST_F(BroadphaseTest, AZoneSeesOnlyTheLayersOfItsMask) {
  GameObject* zone = BoxObject("Zone", {0, 0, 0}, {4, 4, 4}, true);
  // Clears bit 5 alone, so the zone still sees every layer but the ghost's.
  zone->GetComponent<Collider>()->collisionMask = ~(1u << 5);
  Probe(zone)->recordStays = false;
  Rigidbody* ghost = BodyObject("Ghost", {-10, 0, 0}, {1, 1, 1}, {20, 0, 0});
  ghost->gameObject().layer = 5;
  BodyObject("Bus", {-10, 0, 1}, {1, 1, 1}, {20, 0, 0});
  // At 0.4 m a step both bodies go from x = -10 to 10, right through the zone, so the bus has time
  // to enter and leave.
  Step(50);
  ASSERT_EQ(log.size(), 2u);
  // rfind from position 0 tests for a prefix, which leaves the step number after the @ unchecked.
  EXPECT_EQ(log[0].rfind("enter:Zone(Bus)", 0), 0u) << log[0];
  EXPECT_EQ(log[1].rfind("exit:Zone(Bus)", 0), 0u) << log[1];
}

class StayCounter : public Component {
 public:
  void OnTriggerStay(Collider&) override { ++stays; }
  int stays = 0;
};

// Leaves OnTriggerStay to the base class, which is the case the stay filter has to detect.
class EnterOnly : public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++enters; }
  int enters = 0;
};

TEST_F(BroadphaseTest, StaysGoOnlyToComponentsWithAStayOfTheirOwn) {
  GameObject* zone = BoxObject("Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto* counter = zone->AddComponent<StayCounter>();
  auto* enterOnly = zone->AddComponent<EnterOnly>();
  BodyObject("Bus", {0, 0, 0}, {1, 1, 1})->isKinematic = true;
  Step(10);
  EXPECT_EQ(enterOnly->enters, 1);
  // The flag is learned from a delivered stay, so it is read only after the steps have run.
  EXPECT_FALSE(enterOnly->handlesTriggerStay()) << "its first stay found it has none";
  EXPECT_TRUE(counter->handlesTriggerStay());
  // The first of the 10 steps delivers the enter, and steps 2 to 10 one stay each.
  EXPECT_EQ(counter->stays, 9);
}

}  // namespace
}  // namespace physics_test
