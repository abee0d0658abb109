#pragma once

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;
using Calls = std::vector<std::string>;

// Appends "enter:Zone(Bus)@3": phase, the object it sits on, the object of
// the collider it was given, and the fixed step it happened in.
class TriggerProbe : public Component {
 public:
  TriggerProbe(Calls* log, const int* step) : log_(log), step_(step) {}
  void OnTriggerEnter(Collider& other) override { Rec("enter", other); }
  void OnTriggerStay(Collider& other) override {
    if (recordStays) Rec("stay", other);
  }
  void OnTriggerExit(Collider& other) override { Rec("exit", other); }
  bool recordStays = true;

 private:
  void Rec(const char* phase, Collider& other) {
    log_->push_back(std::string(phase) + ":" + gameObject().name + "(" + other.gameObject().name + ")@" +
                    std::to_string(*step_));
  }
  Calls* log_;
  const int* step_;
};

// An engine with a physics world, stepped one fixed step (0.02 s) a frame.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : world(e.AddSubsystem<PhysicsWorld>()) {}

  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) {
      ++step;
      e.Step(0.02);
    }
  }

  static BoxCollider* AddBox(GameObject* go, const glm::vec3& size, bool trigger = false) {
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }

  // An object with a box collider at a world position.
  static GameObject* BoxObject(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                               bool trigger = false, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    AddBox(go, size, trigger);
    return go;
  }

  // A dynamic body with one box collider and no drag.
  static Rigidbody* BodyObject(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                               const glm::vec3& velocity = glm::vec3(0.f)) {
    GameObject* go = BoxObject(name, position, size);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->velocity = velocity;
    return rb;
  }

  TriggerProbe* Probe(GameObject* go) { return go->AddComponent<TriggerProbe>(&log, &step); }

  Engine e;
  PhysicsWorld& world;
  Calls log;
  int step = 0;
};

}  // namespace physics_test
