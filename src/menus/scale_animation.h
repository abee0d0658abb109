#pragma once

#include "platform/core/component.h"

namespace game {

// Keeps a menu graphic alive: a pulse of its scale, a bob up and down, a sway
// left and right and a spin, each switched on by its flag. Runs on unscaled
// time, so it also moves while the game is paused.
class scale_animation : public engine::Component {
 public:
  const char* KindName() const override { return "scale_animation"; }

  bool animate_scale = false;
  float scale_speed = 3.f;
  float scale_size = 10.f;  // the pulse adds up to 1 / scale_size

  bool animate_updown = false;
  float updown_speed = 3.f;
  float updown_length = 10.f;

  bool animate_horizontal = false;
  float h_speed = 3.f;
  float h_length = 10.f;

  bool rotation = false;
  float x = 0.f;  // the spin axis
  float y = 0.f;
  float z = 1.f;
  float speed = 20.f;  // degrees per second

  void Update() override;

 private:
  void Scale(float t, float d);
  void UpDown(float t, float d);
  void Horizontal(float t, float d);
  void Rotate(float d);
};

}  // namespace game
