#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// A prize of the wheel, by prize index.
struct RewardData {
  int id = 0;
  int amount = 0;
  std::string unit;        // the prize's name or unit ("Coins")
  std::string itemSprite;  // picture
};

// A prize wheel of eight segments. A spin draws the resting angle in advance
// by the segments' weights (SetReward), and the wheel motion (SpinCorot)
// speeds up, holds, slows down, passes the point opposite the prize and then
// settles onto it, after which the prize panel shows what was won. The turn
// rate is in degrees per frame; only the slow-down and the settle use the
// frame time. Claiming a coin prize on the panel pays it into "Cash".
class SpinWheel : public engine::Component {
 public:
  static constexpr int kSegmentCount = 8;

  const char* KindName() const override { return "SpinWheel"; }

  std::array<int, kSegmentCount> targets{22, 68, 110, 157, -159, -115, -68, -23};
  std::array<int, kSegmentCount> weights{20, 2, 4, 8, 0, 0, 0, 8};
  std::vector<int> rewards;
  float reward = 0.f;
  engine::Ref<engine::GameObject> wheel;
  float spinSpeed = 0.f;
  float tyme = 0.f;
  // Enabled while the wheel is fast (the pegs then read as one rim to the pin).
  engine::Ref<engine::Component> bigCircle;
  std::vector<engine::Ref<engine::Button>> toDisable;
  std::vector<RewardData> rewardData;
  engine::Ref<engine::GameObject> rewardPanel;
  engine::Ref<engine::Image> rewardItemImage;
  engine::Ref<engine::Text> rewardText;
  engine::Ref<engine::AudioSource> SpinLoop;
  engine::Ref<engine::AudioSource> SpinLoopOff;
  engine::Ref<engine::AudioSource> SpinEnding;
  engine::Ref<engine::AudioSource> SpinWin;

  void Update() override;
  void OnDisable() override;

  // The spin button; ignored while a spin runs.
  void Spin();
  // The prize panel's button.
  void OnClickClaimButton();

  engine::Routine SetReward();
  engine::Routine SpinCorot();
  void ClaimSpin();
  void ClaimSpinCoins(int index);

  bool spinning() const { return spinning_; }

  // The wheel's angle about its forward axis, 0..360.
  float WheelAngle() const;
  // The signed shortest angle from a to b, -180..180.
  static float SignedAngle(float from, float to);
  // The prize index of a segment's resting angle; none for the −68 segment and unknown angles.
  static std::optional<int> PrizeIndexForAngle(int angle);
  // The prize panel's text.
  static std::string PrizeText(const RewardData& prize);

 private:
  void SetButtonsInteractable(bool interactable);
  static void Play(const engine::Ref<engine::AudioSource>& source);

  bool spinning_ = false;
  int shownPrize_ = -1;  // the prize on the panel, paid by the claim button
};

}  // namespace game
