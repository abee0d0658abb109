#pragma once

// The phases of one traffic light, from the level's clock: green, amber,
// red, round again. Exactly one lamp is lit at any moment. Each light starts
// its round at its own offset, so the lights of a street do not all change
// together.

namespace game {

enum class SignalLamp { Red = 0, Amber = 1, Green = 2 };

const char* SignalLampName(SignalLamp lamp);

struct TrafficLightCycle {
  float green = 12.f;  // s
  float amber = 3.f;
  float red = 10.f;
  float offset = 0.f;  // s into the round at time 0

  float period() const { return green + amber + red; }
  SignalLamp LampAt(float time) const;
  // Seconds until the lamp lit at `time` goes out.
  float LampLeft(float time) const;
};

}  // namespace game
