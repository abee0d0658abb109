/*
 * Simulates particles as a list of remaining lifetimes, with no positions. The public calls fan
 * out over Targets and change each system through its own Self method or state, while Update ages
 * the list and then emits by rate. Emission goes through Emit, which enforces the capacity.
 */
#include "platform/media/particle_system.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// NaN and infinity become 0, so an infinite lifetime emits nothing.
float NonNegative(float v) { return std::isfinite(v) ? std::max(0.f, v) : 0.f; }
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
  if (!withChildren) return {this};
  return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

float ParticleSystem::Lifetime() const { return NonNegative(main.startLifetime); }
int ParticleSystem::Capacity() const { return std::max(0, main.maxParticles); }

bool ParticleSystem::isEmitting() const { return state_ == State::Playing && !emissionDone_ && emission.enabled; }

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) p->PlaySelf();
}

void ParticleSystem::PlaySelf() {
  if (state_ == State::Playing) return;
  // Only a start from stopped rewinds; resuming from pause keeps the clock and the owed fraction.
  if (state_ == State::Stopped) {
    time_ = 0.f;
    emissionDone_ = false;
    emitDebt_ = 0.0;
  }
  state_ = State::Playing;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  for (ParticleSystem* p : Targets(withChildren)) p->StopSelf(behavior);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  state_ = State::Stopped;
  emitDebt_ = 0.0;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ClearSelf();
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren))
    if (p->state_ == State::Playing) p->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Targets(withChildren)) p->ClearSelf();
}

void ParticleSystem::ClearSelf() {
  particles_.clear();
  emitDebt_ = 0.0;
}

void ParticleSystem::Emit(int count) {
  const int room = Capacity() - particleCount();
  // Room is negative when maxParticles was lowered below the live count; the inner max keeps the
  // clamp's range valid.
  const int n = std::clamp(count, 0, std::max(0, room));
  const float life = Lifetime();
  if (life <= 0.f) return;
  particles_.insert(particles_.end(), static_cast<std::size_t>(n), life);
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update() {
  if (state_ == State::Paused) return;
  const float dt = Time::deltaTime() * NonNegative(main.simulationSpeed);
  if (dt <= 0.f) return;

  // Ageing comes before emission, so new particles keep their full lifetime and the dead make room
  // for them. It also runs while stopped.
  for (float& left : particles_) left -= dt;
  std::erase_if(particles_, [](float left) { return left <= 0.f; });

  if (state_ != State::Playing) return;
  const float duration = NonNegative(main.duration);
  float emitFor = emissionDone_ ? 0.f : dt;
  time_ += dt;
  if (!main.loop) {
    // Only the part of the step before the end emits: with duration 5, a 0.1 s step reaching 5.05
    // emits for 0.05 s.
    emitFor = std::clamp(emitFor - (time_ - duration), 0.f, emitFor);
    if (time_ >= duration) {
      emissionDone_ = true;
      time_ = duration;
    }
  } else if (duration > 0.f && time_ >= duration) {
    time_ = std::fmod(time_, duration);
  }
  if (emitFor > 0.f && emission.enabled) {
    // At rate 10 and steps of 0.016 s the debt grows by 0.16, so the first particle comes on the
    // seventh update.
    emitDebt_ += static_cast<double>(NonNegative(emission.rateOverTime)) * emitFor;
    const int whole = static_cast<int>(std::min(emitDebt_, 1e6));
    // The debt is paid even if Emit finds no room, so a full system saves up no burst.
    emitDebt_ -= whole;
    Emit(whole);
  }
  if (emissionDone_ && particles_.empty()) state_ = State::Stopped;
}

}  // namespace engine
