#pragma once

// The ghost bus: the level's best drive (its saved recording's path) shown
// as a see-through bus driving along beside the player. Looks only: it has
// no collider and touches nothing. The player switches it on or off on the
// pause panel (ToggleGhost); the choice is the saved int "GhostBus".

#include "level/drive_recording.h"

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class GhostBus : public engine::Component {
 public:
  static constexpr const char* kShownKey = "GhostBus";

  const char* KindName() const override { return "GhostBus"; }

  engine::Ref<engine::GameObject> body;       // the see-through bus, shown while it drives
  engine::Ref<engine::Text> toggleCaption;  // the pause panel's button caption

  static bool Wanted();
  // The pause panel's button: on becomes off and off on, and is saved.
  void ToggleGhost();
  // The path to follow; given by the level start from the saved ghost, or by a test.
  void Follow(std::vector<PathSample> path);
  bool hasPath() const { return !path_.empty(); }
  // Where the ghost stands at `time` game seconds since the level was built;
  // nullopt past the end of its drive.
  std::optional<PathSample> At(float time) const;

  void Awake() override;
  void Update() override;

 private:
  void LoadSavedGhost();
  void ShowCaption();

  std::vector<PathSample> path_;
  double startTime_ = 0.0;
  bool shown_ = false;  // the saved choice, read once
  bool looked_ = false;
};

}  // namespace game
