/*
 * Keeps animation as plain data: each layer holds a current state, its time and perhaps a state
 * being faded to. Play and CrossFade only change that data; LateUpdate moves it on by the frame
 * time, ends finished fades, lets layer 0 drive the object's transform through FollowPose, and
 * last invokes the IK signal. Parameters are stored and read back, and do not choose states here.
 */
#include "platform/media/animator.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The name getters return references, so a missing layer needs a string that outlives the call.
const std::string kEmpty;

// NaN is caught first because std::clamp would hand it back unchanged.
float Clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

template <class Map, class V>
V ValueOr(const Map& map, std::string_view name, V fallback) {
  auto it = map.find(name);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

// The first stored state ends the phase in which HasState takes any non-empty name. Lengths stay
// finite and above zero because LateUpdate divides by them; declaring a name again replaces its
// length.
void Animator::AddState(std::string name, float lengthSeconds) {
  if (name.empty()) {
    Log::Error("Animator::AddState on '" + gameObject().name + "': a state needs a name");
    return;
  }
  if (!std::isfinite(lengthSeconds) || lengthSeconds <= 0.f) {
    Log::Warning("Animator::AddState '" + name + "': length must be > 0 s; using 1 s");
    lengthSeconds = 1.f;
  }
  stateLengths_[std::move(name)] = lengthSeconds;
}

void Animator::SetStatePose(std::string_view stateName, const glm::vec3& localPosition, const glm::quat& localRotation) {
  if (stateName.empty() || !std::isfinite(localPosition.x) || !std::isfinite(localPosition.y) ||
      !std::isfinite(localPosition.z)) {
    Log::Warning("Animator::SetStatePose on '" + gameObject().name + "': needs a state name and a finite position");
    return;
  }
  // Normalized because FollowPose passes the rotation to slerp, which expects unit quaternions.
  poses_[std::string(stateName)] = {localPosition, glm::normalize(localRotation)};
}

// Moves the object towards the pose of layer 0's current state. During a cross-fade that is still
// the outgoing state, since LateUpdate swaps the names only when the fade ends.
void Animator::FollowPose() {
  const std::string& state = layers_.empty() ? kEmpty : layers_.front().state;
  const auto pose = poses_.find(state);
  if (pose == poses_.end()) {
    // Forgetting the state makes a later return to it start from wherever the object stands then.
    poseState_.clear();
    return;
  }
  Transform& t = transform();
  // On entering a posed state the start is captured once; capturing it every frame would apply the
  // easing to an already moved object.
  if (poseState_ != state) {
    poseState_ = state;
    poseFrom_ = {t.localPosition, t.localRotation};
    poseReached_ = false;
  }
  // After arrival the transform is no longer written, so other code can move the object.
  if (poseReached_) return;
  const float x = Clamp01(layers_.front().time);
  // Smoothstep: x = 0.25 gives 0.0625 * 2.5 = 0.156, and x = 0.5 gives 0.5.
  const float eased = x * x * (3.f - 2.f * x);
  t.localPosition = glm::mix(poseFrom_.position, pose->second.position, eased);
  t.localRotation = glm::slerp(poseFrom_.rotation, pose->second.rotation, eased);
  poseReached_ = x >= 1.f;
}

bool Animator::HasState(std::string_view name) const {
  return stateLengths_.empty() ? !name.empty() : stateLengths_.find(name) != stateLengths_.end();
}

bool Animator::Accepts(std::string_view stateName, const char* operation) const {
  if (HasState(stateName)) return true;
  Log::Warning(std::string("Animator::") + operation + " on '" + gameObject().name + "': no state '" +
               std::string(stateName) + "'; the animator keeps its state");
  return false;
}

float Animator::LengthOf(std::string_view stateName) const { return ValueOr(stateLengths_, stateName, 1.f); }

// Creates layers on demand: asking for layer 2 first also makes 0 and 1, with no state. Growing
// the vector invalidates Layer pointers obtained earlier, so don't hold one across another call.
Animator::Layer* Animator::LayerFor(int layer, const char* operation) {
  if (layer == -1) layer = 0;
  if (layer < 0 || layer >= kMaxLayers) {
    Log::Warning(std::string("Animator::") + operation + " on '" + gameObject().name + "': layer " +
                 std::to_string(layer) + " is out of range 0.." + std::to_string(kMaxLayers - 1));
    return nullptr;
  }
  if (static_cast<std::size_t>(layer) >= layers_.size()) layers_.resize(static_cast<std::size_t>(layer) + 1);
  return &layers_[static_cast<std::size_t>(layer)];
}

const Animator::Layer* Animator::FindLayer(int layer) const {
  if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) return nullptr;
  return &layers_[static_cast<std::size_t>(layer)];
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!Accepts(stateName, "Play")) return;
  Layer* l = LayerFor(layer, "Play");
  if (!l) return;
  // The negated comparison is true for kKeepTime and for NaN; any finite time, even a negative
  // one, restarts the state there.
  const bool keep = !(normalizedTime > kKeepTime) || std::isnan(normalizedTime);
  // Repeating Play every frame is harmless. If a fade is under way, the call goes on, drops the
  // fade and starts the state at 0.
  if (keep && l->state == stateName && l->next.empty()) return;
  l->state = std::string(stateName);
  l->time = keep ? 0.f : normalizedTime;
  l->next.clear();
  l->fadeDuration = l->fadeElapsed = 0.f;
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
  if (!Accepts(stateName, "CrossFade")) return;
  Layer* l = LayerFor(layer, "CrossFade");
  if (!l) return;
  if (!std::isfinite(normalizedTimeOffset)) normalizedTimeOffset = 0.f;
  if (l->state == stateName && l->next.empty()) return;
  // Asking again for the fade's target leaves the running fade alone instead of restarting it.
  if (l->next == stateName) return;
  // A duration of 0.25 from a 2 s state makes a 0.5 s fade.
  const float seconds = std::isfinite(normalizedTransitionDuration)
                            ? std::max(0.f, normalizedTransitionDuration) * LengthOf(l->state)
                            : 0.f;
  // With nothing to fade from, or no time to do it in, the state starts at once. The offset is
  // finite by now, so Play never takes it for kKeepTime.
  if (l->state.empty() || seconds <= 0.f) {
    Play(stateName, layer, normalizedTimeOffset);
    return;
  }
  l->next = std::string(stateName);
  l->nextTime = normalizedTimeOffset;
  l->fadeDuration = seconds;
  l->fadeElapsed = 0.f;
}

const std::string& Animator::currentStateName(int layer) const {
  const Layer* l = FindLayer(layer);
  return l ? l->state : kEmpty;
}

float Animator::normalizedTime(int layer) const {
  const Layer* l = FindLayer(layer);
  return l ? l->time : 0.f;
}

bool Animator::IsInTransition(int layer) const {
  const Layer* l = FindLayer(layer);
  return l && !l->next.empty();
}

const std::string& Animator::nextStateName(int layer) const {
  const Layer* l = FindLayer(layer);
  return l ? l->next : kEmpty;
}

void Animator::SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
bool Animator::GetBool(std::string_view name) const { return ValueOr(bools_, name, false); }
void Animator::SetFloat(std::string_view name, float value) {
  if (std::isnan(value)) {
    Log::Warning("Animator::SetFloat '" + std::string(name) + "': not a number; the parameter keeps its value");
    return;
  }
  floats_[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const { return ValueOr(floats_, name, 0.f); }
void Animator::SetInteger(std::string_view name, int value) { integers_[std::string(name)] = value; }
int Animator::GetInteger(std::string_view name) const { return ValueOr(integers_, name, 0); }
void Animator::SetTrigger(std::string_view name) { triggers_[std::string(name)] = true; }
void Animator::ResetTrigger(std::string_view name) { triggers_[std::string(name)] = false; }
bool Animator::GetTrigger(std::string_view name) const { return ValueOr(triggers_, name, false); }

// A value outside the enum reads as a default goal with zero weights, while MutableGoal warns and
// returns null so the setters do nothing.
const Animator::IKGoal& Animator::Goal(AvatarIKGoal goal) const {
  const auto i = static_cast<std::size_t>(goal);
  static const IKGoal none{};
  return i < goals_.size() ? goals_[i] : none;
}

Animator::IKGoal* Animator::MutableGoal(AvatarIKGoal goal) {
  const auto i = static_cast<std::size_t>(goal);
  if (i < goals_.size()) return &goals_[i];
  Log::Warning("Animator: IK goal " + std::to_string(i) + " does not exist; use LeftFoot, RightFoot, LeftHand or RightHand");
  return nullptr;
}

void Animator::SetIKPosition(AvatarIKGoal goal, const glm::vec3& position) {
  if (IKGoal* g = MutableGoal(goal)) g->position = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  if (IKGoal* g = MutableGoal(goal)) g->positionWeight = Clamp01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation) {
  if (IKGoal* g = MutableGoal(goal)) g->rotation = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  if (IKGoal* g = MutableGoal(goal)) g->rotationWeight = Clamp01(weight);
}
void Animator::SetLookAtWeight(float weight) { lookAtWeight_ = Clamp01(weight); }

void Animator::LateUpdate() {
  const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const float advance = dt * (std::isfinite(speed) ? speed : 0.f);
  for (Layer& l : layers_) {
    if (l.state.empty()) continue;
    // Seconds become a share of the state's length: 0.1 s in a 2 s state adds 0.05. Time is not
    // wrapped, so it passes 1, and a negative speed runs it backwards.
    l.time += advance / LengthOf(l.state);
    if (l.next.empty()) continue;
    l.nextTime += advance / LengthOf(l.next);
    // The absolute value lets a fade finish at negative speed too; at speed 0 it waits.
    l.fadeElapsed += std::abs(advance);
    if (l.fadeElapsed >= l.fadeDuration) {
      l.state = std::move(l.next);
      // The new state carries on from the time it gathered during the fade, so it does not jump
      // back to its offset.
      l.time = l.nextTime;
      // A moved-from string has unspecified content, and an empty next is what marks the layer as
      // not fading.
      l.next.clear();
      l.fadeDuration = l.fadeElapsed = 0.f;
    }
  }
  // Runs after the loop so the pose uses this frame's time, and before the signal so IK listeners
  // see the moved object. Listeners may call Play, which can resize layers_, so the signal must
  // stay outside the loop.
  if (!poses_.empty()) FollowPose();
  if (ikPass) onAnimatorIK.Invoke(0);
}

}  // namespace engine
