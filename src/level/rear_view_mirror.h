#pragma once

// The rear-view mirror on the HUD: a small camera on the bus looking back
// draws into a low-resolution texture that the HUD's picture shows, flipped
// as a mirror is. It shows in the chase and driver views while the player
// drives (the driving controls show, and none of `hideWhileShown` does), and
// the camera draws only then, on one frame in `renderEvery`, so the mirror
// costs little of the frame.

#include "platform/core/component.h"
#include "platform/core/object.h"

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class RearViewMirror : public engine::Component {
 public:
  const char* KindName() const override { return "RearViewMirror"; }

  engine::Ref<engine::Camera> mirrorCamera;  // on the bus, with its target texture
  engine::Ref<engine::GameObject> picture;   // the HUD's mirror
  engine::Ref<engine::GameObject> showWhileShown;
  std::vector<engine::Ref<engine::GameObject>> hideWhileShown;
  int renderEvery = 4;

  bool shown() const { return shown_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }

  void Update() override;
  void OnDisable() override;

 private:
  bool ShouldShow() const;

  bool shown_ = false;
  int frame_ = 0;
  std::uint64_t framesDrawn_ = 0;
};

}  // namespace game
