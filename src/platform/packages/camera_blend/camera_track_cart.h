#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

class WaypointPath;

// Rides its object along a track at a speed, in game time: `position` is
// the distance from the track's start, kept within 0..length (or wrapped
// round with `loop`). It faces along the track. A virtual camera follows or
// looks at the cart for a dolly shot.
class CameraTrackCart : public Component {
 public:
  const char* KindName() const override { return "CameraTrackCart"; }

  Ref<WaypointPath> track;
  float speed = 0.f;     // m/s; negative runs back toward the start
  float position = 0.f;  // m along the track
  bool loop = false;
  bool faceAlongTrack = true;

  // Puts the cart where `position` says, now; false without a usable track.
  bool Place();

  void OnEnable() override;
  void Update() override;

 private:
  bool warned_ = false;
};

}  // namespace engine
