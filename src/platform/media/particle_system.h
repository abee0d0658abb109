#pragma once

#include "platform/core/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// An emitter of particles, simulated as a count: each particle lives
// main.startLifetime seconds of game time (times simulationSpeed), emitted at
// emission.rateOverTime per second up to main.maxParticles. The window draws
// from this state and picks positions and colours itself.
//
// States: playing (emitting until a non-looping system passes its duration,
// then still playing until its last particle dies), paused (frozen), stopped
// (no emission; particles left by Stop age out, which IsAlive reports).
// With playOnAwake the system plays each time it becomes enabled; disabling
// it stops and clears it. Play, Stop, Pause and Clear reach the systems of
// child objects too unless told otherwise.
class ParticleSystem : public Component {
 public:
  struct MainModule {
    glm::vec4 startColor{1.f};
    float startSize = 1.f;
    float startSpeed = 5.f;
    float startLifetime = 5.f;
    int maxParticles = 1000;
    bool loop = true;
    float duration = 5.f;
    bool playOnAwake = true;
    float simulationSpeed = 1.f;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.f;
  };
  // Where particles start: in a cone about the object's forward axis, or
  // anywhere in a box (the object's space) moving along forward.
  enum class ShapeType { Cone, Box };
  struct ShapeModule {
    ShapeType shapeType = ShapeType::Cone;
    float angle = 25.f;           // degrees, cone
    glm::vec3 scale{1.f};         // m, box
  };
  // How the window draws each particle: a camera-facing square, or stretched
  // along its motion (streaks of rain).
  enum class RenderMode { Billboard, Stretch };
  struct RendererModule {
    RenderMode renderMode = RenderMode::Billboard;
    float lengthScale = 2.f;      // stretched length per size
  };

  const char* KindName() const override { return "ParticleSystem"; }

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  RendererModule renderer;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits this many particles at once (up to maxParticles), in any state.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const;
  bool IsAlive() const { return isPlaying() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds since Play, within the current cycle for a loop.
  float time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  std::vector<ParticleSystem*> Targets(bool withChildren);
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void ClearSelf();
  float Lifetime() const;
  int Capacity() const;

  State state_ = State::Stopped;
  float time_ = 0.f;
  bool emissionDone_ = false;  // a non-looping system past its duration
  double emitDebt_ = 0.0;      // fractional particles owed by the rate
  std::vector<float> particles_;  // seconds each has left
};

}  // namespace engine
