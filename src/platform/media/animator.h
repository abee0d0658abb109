#pragma once

#include "platform/core/component.h"
#include "platform/core/signal.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Named animation states per layer and the parameters that drive them.
//
// Without a window there are no clips to pose, so the animator keeps what a
// window would pose from: the state of each layer and its normalized time
// (advanced in LateUpdate by the frame time x speed / state length; states
// are 1 s long unless declared), cross-fades, the parameters, and the IK
// goals the IK pass sets. When states have been declared with AddState, an
// unknown state name is refused with a warning; otherwise any name plays.
//
// The IK pass: while ikPass is on, LateUpdate invokes onAnimatorIK(layer 0)
// once per frame after advancing the states; listeners set the goals there.
//
// Poses: a state may carry a pose of the animator's own object (local
// position and rotation). While such a state plays on layer 0, the object
// moves from where it stood when the state began to the pose over one length
// of the state, easing in and out, and then stays there (a door that slides
// open and shut). Being state, poses move headless too.
class Animator : public Component {
 public:
  struct IKGoal {
    glm::vec3 position{0.f};
    float positionWeight = 0.f;
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    float rotationWeight = 0.f;
  };
  static constexpr int kMaxLayers = 16;
  // Play's default: keep the time when the state is already playing, else start at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  const char* KindName() const override { return "Animator"; }

  float speed = 1.f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool ikPass = false;
  Signal<int> onAnimatorIK;

  void AddState(std::string name, float lengthSeconds = 1.f);
  void SetStatePose(std::string_view stateName, const glm::vec3& localPosition, const glm::quat& localRotation);
  // Any non-empty name until the first AddState.
  bool HasState(std::string_view name) const;

  // Layer -1 is layer 0.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  // Blends to the state over a duration in units of the current state's length.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0.f);

  // Empty when the layer has no state.
  const std::string& currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // The state being faded to; empty outside a transition.
  const std::string& nextStateName(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Parameters: an unset one reads as false / 0. Triggers stay set until
  // reset, since no state machine consumes them here.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;

  // IK goals; weights are clamped to 0..1.
  void SetIKPosition(AvatarIKGoal goal, const glm::vec3& position);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotation(AvatarIKGoal goal, const glm::quat& rotation);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  glm::vec3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
  glm::quat GetIKRotation(AvatarIKGoal goal) const { return Goal(goal).rotation; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }
  void SetLookAtPosition(const glm::vec3& position) { lookAtPosition_ = position; }
  void SetLookAtWeight(float weight);
  glm::vec3 lookAtPosition() const { return lookAtPosition_; }
  float lookAtWeight() const { return lookAtWeight_; }

  void LateUpdate() override;

 private:
  struct Layer {
    std::string state;
    float time = 0.f;  // normalized
    std::string next;
    float nextTime = 0.f;
    float fadeDuration = 0.f;  // seconds
    float fadeElapsed = 0.f;
  };
  Layer* LayerFor(int layer, const char* operation);
  const Layer* FindLayer(int layer) const;
  bool Accepts(std::string_view stateName, const char* operation) const;
  float LengthOf(std::string_view stateName) const;
  const IKGoal& Goal(AvatarIKGoal goal) const;
  IKGoal* MutableGoal(AvatarIKGoal goal);

  struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  };
  void FollowPose();

  std::vector<Layer> layers_;
  std::map<std::string, float, std::less<>> stateLengths_;
  std::map<std::string, Pose, std::less<>> poses_;
  std::string poseState_;  // the posed state being moved to, empty when none
  Pose poseFrom_;
  bool poseReached_ = false;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> integers_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::array<IKGoal, 4> goals_{};
  glm::vec3 lookAtPosition_{0.f};
  float lookAtWeight_ = 0.f;
};

}  // namespace engine
