#pragma once

// An engine stepped in frames of 1/60 s, with helpers to build waypoint
// paths and walkers, shared by the path tests.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/paths/path_mover.h"
#include "platform/packages/paths/waypoint_path.h"

#include <glm/glm.hpp>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine::pathtest {

constexpr double kFrame = 1.0 / 60.0;

class PathScene {
 public:
  PathScene() { e.log.echo = false; }

  // A path whose waypoints are child objects at the given world points.
  WaypointPath* AddPath(const std::string& name, std::initializer_list<glm::vec3> points) {
    GameObject* go = GameObject::Create(name);
    int i = 0;
    for (const glm::vec3& p : points)
      GameObject::Create(name + " " + std::to_string(i++), go)->transform().SetPosition(p);
    return go->AddComponent<WaypointPath>();
  }

  PathMover* AddWalker(const std::string& name, glm::vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    return go->AddComponent<PathMover>();
  }

  void Advance(double seconds) {
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i) e.Step(kFrame);
  }

  // Runs frames until done() holds; the simulated seconds it took, or -1.
  template <class Done>
  double AdvanceUntil(Done done, double maxSeconds) {
    const double start = e.time.time;
    while (e.time.time - start < maxSeconds) {
      e.Step(kFrame);
      if (done()) return e.time.time - start;
    }
    return -1.0;
  }

  // True when a warning or error containing the text was logged since the
  // last call; the lines are consumed.
  bool Warned(std::string_view text) {
    bool found = false;
    for (const LogLine& line : e.log.TakeLines())
      found |= line.level >= LogLevel::Warning && line.text.find(text) != std::string::npos;
    return found;
  }

  Engine e;
};

inline bool Near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) { return glm::length(a - b) <= tol; }

}  // namespace engine::pathtest
