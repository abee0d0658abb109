/*
 * Runs a prize spin from the tap to the payout. Spin starts two routines side by side: SetReward
 * draws the resting angle, and SpinCorot changes spinSpeed, which Update turns into wheel
 * movement. Once the wheel has slowed, SpinCorot reads the drawn angle, settles the wheel on it
 * and has ClaimSpin look up the prize and open the panel. The prize is paid only when the panel's
 * button is pressed.
 */
#include "menus/spin_wheel.h"

#include "menus/menu_actions.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/media/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/sound_manager.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {

namespace {

// The first three are degrees per frame; the last is how much of that rate is lost per second.
constexpr float kTopSpeed = 25.f;
constexpr float kSlowSpeed = 3.f;
constexpr float kFastSpeed = 10.f;
constexpr float kSlowDownPerSecond = 5.f;

glm::quat AboutForward(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 0.f, 1.f)); }

}  // namespace

void SpinWheel::Spin() {
  if (spinning_) return;
  spinning_ = true;
  StartRoutine(SetReward());
  StartRoutine(SpinCorot());
}

engine::Routine SpinWheel::SetReward() {
  rewards.clear();
  co_await engine::EndOfFrame();
  // Each angle enters the list as often as its weight, so by default 22 has 20 chances in 42. The
  // list grows by one entry a frame, and the draw must be done before SpinCorot reads reward after
  // its slow-down.
  for (int i = 0; i < kSegmentCount; ++i)
    for (int n = 0; n < weights[static_cast<std::size_t>(i)]; ++n) {
      rewards.push_back(targets[static_cast<std::size_t>(i)]);
      co_await engine::EndOfFrame();
    }
  if (rewards.empty()) {
    engine::Log::Error("SpinWheel: every segment weight is 0, so nothing can be drawn; the wheel rests on segment 0");
    reward = static_cast<float>(targets[0]);
    co_return;
  }
  reward = static_cast<float>(rewards[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rewards.size())))]);
}

engine::Routine SpinWheel::SpinCorot() {
  SetButtonsInteractable(false);
  co_await engine::EndOfFrame();

  tyme = engine::Time::time();
  while (spinSpeed < kTopSpeed) {
    // tyme stays at the start of the spin, so the amount added grows every frame: at 60 frames per
    // second 25 is reached after about 0.9 s.
    spinSpeed += engine::Time::time() - tyme;
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(1.0);

  // Takes about (25 - 3) / 5 = 4.4 s. At 3° a frame or less the wheel can't step over the window
  // of 10° either side of the point opposite the prize, which the wait further down looks for.
  while (spinSpeed > kSlowSpeed) {
    spinSpeed -= kSlowDownPerSecond * engine::Time::deltaTime();
    co_await engine::NextFrame();
  }

  if (!wheel) {
    engine::Log::Error("SpinWheel: the wheel object is missing; set `wheel` in the scene");
    spinSpeed = 0.f;
    ClaimSpin();
    SetButtonsInteractable(true);
    spinning_ = false;
    co_return;
  }

  // Past the point opposite the prize, then on by 30°, so the settle turns forwards.
  const auto opposite = [this] { return std::fabs(SignedAngle(WheelAngle(), std::fmod(reward + 180.f, 360.f))); };
  while (spinSpeed > 0.01f && opposite() >= 10.f) co_await engine::NextFrame();
  while (opposite() <= 30.f) co_await engine::NextFrame();
  // Update must stop turning the wheel before the settle writes the same rotation. About 150°
  // remain, and slerp takes the shorter way round.
  spinSpeed = 0.f;

  // Each frame covers a share of the remaining angle equal to the frame time, so the wheel slows
  // as it nears the prize and would hardly ever hit it exactly; within 1° is enough.
  while (std::fabs(SignedAngle(WheelAngle(), std::fmod(reward, 360.f))) > 1.f) {
    if (engine::GameObject* w = wheel.get())
      w->transform().localRotation = glm::slerp(w->transform().localRotation, AboutForward(reward), engine::Time::deltaTime());
    co_await engine::NextFrame();
  }

  Play(SpinWin);
  co_await engine::WaitForSeconds(1.0);
  ClaimSpin();
  SetButtonsInteractable(true);
  spinning_ = false;
}

void SpinWheel::Update() {
  if (spinSpeed > 0.f)
    if (engine::GameObject* w = wheel.get()) w->transform().localRotation = w->transform().localRotation * AboutForward(spinSpeed);
  engine::Component* circle = bigCircle.get();
  if (!circle) return;
  // The circle's enabled state remembers which side of the limit the speed was on, so the sounds
  // play once per crossing.
  if (spinSpeed > kFastSpeed && !circle->enabled()) {
    circle->SetEnabled(true);
    Play(SpinLoop);
    return;
  }
  if (spinSpeed < kFastSpeed && circle->enabled()) {
    circle->SetEnabled(false);
    Play(SpinLoopOff);
    Play(SpinEnding);
  }
}

void SpinWheel::OnDisable() {
  // The spin's routines end with the object; leave the wheel ready for the next visit.
  if (!spinning_) return;
  // Left set, it would make Spin ignore every later tap, as the routine that clears it has ended.
  spinning_ = false;
  spinSpeed = 0.f;
  SetButtonsInteractable(true);
}

void SpinWheel::ClaimSpin() {
  // An angle without a prize opens no panel.
  const std::optional<int> index = PrizeIndexForAngle(static_cast<int>(std::lround(reward)));
  if (index) ClaimSpinCoins(*index);
}

void SpinWheel::ClaimSpinCoins(int index) {
  if (index < 0 || index >= static_cast<int>(rewardData.size())) {
    engine::Log::Error("SpinWheel::ClaimSpinCoins: no prize " + std::to_string(index) + " in rewardData (" +
                       std::to_string(rewardData.size()) + " prizes); give the wheel a prize per segment");
    return;
  }
  const RewardData& prize = rewardData[static_cast<std::size_t>(index)];
  if (engine::Text* text = rewardText.get()) text->text = PrizeText(prize);
  if (engine::Image* image = rewardItemImage.get()) image->sprite = prize.itemSprite;
  if (engine::GameObject* panel = rewardPanel.get()) panel->SetActive(true);
  shownPrize_ = index;
  menu_actions::PlayUiClip(SoundManager::madival);
}

void SpinWheel::OnClickClaimButton() {
  menu_actions::PlayUiClip(SoundManager::BackButtonClick);
  if (shownPrize_ >= 0 && shownPrize_ < static_cast<int>(rewardData.size())) {
    const RewardData& prize = rewardData[static_cast<std::size_t>(shownPrize_)];
    if (menu_actions::IsCoinPrize(prize.unit)) menu_actions::CreditCash(prize.amount);
  }
  // Forgetting the prize keeps a second press from paying it again.
  shownPrize_ = -1;
  if (engine::GameObject* panel = rewardPanel.get()) panel->SetActive(false);
}

std::string SpinWheel::PrizeText(const RewardData& prize) {
  if (prize.amount <= 0) return "<color=white>You got</color>\n<color=yellow>" + prize.unit + " </color>!";
  return "<color=white>You got</color>\n<color=yellow>" + std::to_string(prize.amount) + " " + prize.unit + "</color>!";
}

float SpinWheel::WheelAngle() const {
  const engine::GameObject* w = wheel.get();
  if (!w) return 0.f;
  const glm::quat q = w->transform().localRotation;
  // The doubled atan2 spans -360..360, so it is wrapped: a wheel resting at -23° reads as 337°.
  float degrees = glm::degrees(2.f * std::atan2(q.z, q.w));
  degrees = std::fmod(degrees, 360.f);
  return degrees < 0.f ? degrees + 360.f : degrees;
}

float SpinWheel::SignedAngle(float from, float to) {
  // Wraps the difference into one turn, then picks the shorter way: from 350 to 22 gives -328,
  // then 32; from 22 to 350 gives 328, then -32.
  float r = (to - from) - std::floor((to - from) / 360.f) * 360.f;
  r = std::fmin(std::fmax(r, 0.f), 360.f);
  return r > 180.f ? r - 360.f : r;
}

std::optional<int> SpinWheel::PrizeIndexForAngle(int angle) {
  // These angles repeat the values in targets; a changed target needs its case changed too, or its
  // segment pays nothing.
  switch (angle) {
    case 22: return 0;
    case 68: return 1;
    case 110: return 2;
    case 157: return 3;
    case -159: return 4;
    case -115: return 5;
    case -23: return 7;
    default: return std::nullopt;  // −68 pays nothing
  }
}

void SpinWheel::SetButtonsInteractable(bool interactable) {
  for (const auto& button : toDisable)
    if (engine::Button* b = button.get()) b->interactable = interactable;
}

void SpinWheel::Play(const engine::Ref<engine::AudioSource>& source) {
  if (engine::AudioSource* s = source.get()) s->Play();
}

}  // namespace game
