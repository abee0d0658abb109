/*
 * Lets a test place virtual cameras, run frames and read the result off the real camera, whose
 * position Shown returns for comparison with Near. Time moves only through the two advance
 * methods, so a changed priority or target shows up after the next one.
 */
#pragma once

// An engine stepped in frames of 1/60 s with a real camera driven by a
// CameraBrain, shared by the camera blend tests.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/camera.h"
#include "platform/packages/camera_blend/camera_brain.h"
#include "platform/packages/camera_blend/virtual_camera.h"

#include <glm/glm.hpp>

#include <cmath>
#include <string>
#include <string_view>

namespace engine::camtest {

constexpr double kFrame = 1.0 / 60.0;

// Used as a base class, so the engine, camera and brain exist before a fixture's own constructor
// adds virtual cameras.
class CameraScene {
 public:
  CameraScene() {
    e.log.echo = false;
    GameObject* go = GameObject::Create("cineCam");
    camera = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
  }

  VirtualCamera* AddCamera(const std::string& name, glm::vec3 at, float yawDegrees = 0.f, float fov = 60.f,
                           GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetPosition(at);
    go->transform().SetEulerAngles({0.f, yawDegrees, 0.f});
    auto* cam = go->AddComponent<VirtualCamera>();
    cam->fieldOfView = fov;
    return cam;
  }

  // Runs frames up to `seconds` of game time since the first Step.
  void AdvanceTo(double seconds) {
    // Counts frames from the engine's start, so calls do not add up: 2.0 after 1.5 runs 30 more
    // frames, and a moment already passed runs none.
    const long target = std::lround(seconds / kFrame);
    while (static_cast<long>(e.time.frameCount) < target) e.Step(kFrame);
  }
  void Advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) e.Step(kFrame);
  }

  // Empties the log whether or not the text is found, so a second call sees only newer lines.
  bool Warned(std::string_view text) {
    bool found = false;
    for (const LogLine& line : e.log.TakeLines())
      found |= line.level >= LogLevel::Warning && line.text.find(text) != std::string::npos;
    return found;
  }

  glm::vec3 Shown() const { return camera->transform().position(); }

  Engine e;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

inline bool Near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) { return glm::length(a - b) <= tol; }

}  // namespace engine::camtest
