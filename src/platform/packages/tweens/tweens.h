#pragma once

#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class TweenAnimation;

// Tweens by id across the loaded scenes (inactive objects included: their
// tweens go on once the object is active). Each call returns how many tweens
// it reached; an id that matches none is logged and does nothing. The forms
// with a root reach only the tweens on that object and its children, for
// ids that several objects share.
class Tweens {
 public:
  static int Play(std::string_view id);
  static int Restart(std::string_view id);
  static int Pause(std::string_view id);
  static int Kill(std::string_view id);

  static int Play(GameObject& root, std::string_view id);
  static int Restart(GameObject& root, std::string_view id);
  static int Pause(GameObject& root, std::string_view id);
  static int Kill(GameObject& root, std::string_view id);

  static std::vector<TweenAnimation*> Find(std::string_view id);
  static std::vector<TweenAnimation*> Find(GameObject& root, std::string_view id);
};

}  // namespace engine
