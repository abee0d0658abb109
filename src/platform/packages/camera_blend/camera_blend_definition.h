#pragma once

namespace engine {

enum class BlendCurve { Cut, Linear, EaseInOut };

// How one camera hands over to the next: a curve and a time in seconds.
// A cut, or a time of 0 (or not a number), switches at once.
struct CameraBlendDefinition {
  BlendCurve curve = BlendCurve::EaseInOut;
  float time = 2.f;

  bool IsCut() const { return curve == BlendCurve::Cut || !(time > 0.f); }
  // Weight of the incoming camera `elapsed` seconds into the blend, 0..1.
  float Weight(float elapsed) const;
};

}  // namespace engine
