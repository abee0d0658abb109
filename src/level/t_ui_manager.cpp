/*
 * Carries out the HUD's cinematic mode, bus control, hints and sounds, mostly by forwarding to the
 * game manager, the active player vehicle or the sound manager, which are looked up at each call.
 * The bus is held by raising its rigid body's drag and released by lowering it, so a hint that
 * stops the bus depends on HideLargeHint(true) or ActiveBusControl to let it go. Fades report back
 * through the fader's completion event, which the caller sets up beforehand.
 */
#include "level/t_ui_manager.h"

#include "level/t_bus_manager.h"
#include "level/t_game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/vehicle_settings.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "state/sound_manager.h"
#include "state/story_board.h"
#include "state/ui_fader.h"

#include <utility>

namespace game {

namespace {

// Drag is what holds or frees the bus: 0.01 hardly slows it, while 5 damps its motion strongly and
// leaves canControl alone.
constexpr float kDrivingDrag = 0.01f;
constexpr float kHeldDrag = 5.f;
// Seconds the story board has to leave before the fade is requested.
constexpr float kStoryBoardOutLead = 0.4f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void PlayStoryBoard(const engine::Ref<StoryBoard>& storyBoard, StoryBoardAnimations animation) {
  if (storyBoard) storyBoard->PlayAnimation(std::string(StoryBoardAnimationName(animation)));
}

}  // namespace

engine::VehicleSettings& TUiManager::RCCSettings() {
  // The pointer is kept after the first call, so later calls return the same settings object
  // without asking Current() again.
  if (!RCCSettingsInstance) RCCSettingsInstance = &engine::VehicleSettings::Current();
  return *RCCSettingsInstance;
}

void TUiManager::Awake() {
  Instance = this;
  // Switches on a fader left inactive in the scene, so it is ready before the first fade is asked
  // for.
  if (UIfader && !UIfader->gameObject().activeInHierarchy()) UIfader->gameObject().SetActive(true);
}

void TUiManager::OnDestroy() {
  // Cleared only while it still points here, so a newer HUD whose Awake has already run keeps its
  // place.
  if (Instance.Unsafe() == this) Instance = nullptr;
}

TGameManager* TUiManager::GameManager(const char* operation) {
  TGameManager* manager = TGameManager::Instance.get();
  if (!manager) engine::Log::Warning(std::string("TUiManager.") + operation + ": no TGameManager in this scene");
  return manager;
}

void TUiManager::SetVehicleDrag(float drag, const char* operation) {
  engine::CarController* vehicle = engine::CarController::ActivePlayerVehicle();
  engine::Rigidbody* body = nullptr;
  // Before its first Awake the controller has not looked its body up yet.
  if (vehicle) body = vehicle->rigidbody() ? vehicle->rigidbody() : vehicle->gameObject().GetComponent<engine::Rigidbody>();
  if (!body) {
    engine::Log::Warning(std::string("TUiManager.") + operation + ": no player vehicle with a rigid body");
    return;
  }
  body->drag = drag;
}

// Cinematics.

void TUiManager::ActiveCinematics() {
  SetActive(rccCanvas, false);
  if (TGameManager* manager = GameManager("ActiveCinematics")) manager->ActiveCineCam(true);
  PlayStoryBoard(storyBoard, ActiveStoryBoard);
}

// Reverses the steps of ActiveCinematics in the opposite order. It shows the canvas but leaves
// drag and canControl as they are; ActiveBusControl restores those.
void TUiManager::DeactiveCinematics() {
  PlayStoryBoard(storyBoard, DeactiveStoryBoard);
  if (TGameManager* manager = GameManager("DeactiveCinematics")) manager->ActiveCineCam(false);
  SetActive(rccCanvas, true);
}

void TUiManager::DeactiveStoryBoardWithFader(float duration) {
  // The lead comes on top of duration, which reaches the fader unchanged: a call with 2 requests a
  // 2-second fade 0.4 seconds later.
  StartRoutine(DeactiveStoryBoardWithFaderCoroutine(duration));
}

// The caller has registered its continuation on the fader's completion event.
engine::Routine TUiManager::DeactiveStoryBoardWithFaderCoroutine(float duration) {
  PlayStoryBoard(storyBoard, DeactiveStoryBoard);
  co_await engine::WaitForSeconds(kStoryBoardOutLead);
  if (UIfader)
    UIfader->FadeInOut(duration, 0.f);
  else
    engine::Log::Warning("TUiManager.DeactiveStoryBoardWithFaderCoroutine: no UIfader; the fade's continuation never runs");
}

// Bus control.

void TUiManager::ActiveBusControl() {
  SetActive(rccCanvas, true);
  SetVehicleDrag(kDrivingDrag, "ActiveBusControl");
  if (engine::CarController* vehicle = engine::CarController::ActivePlayerVehicle()) vehicle->canControl = true;
  if (rccCanvas) {
    // A canvas group can leave its canvas visible yet deaf to touches, so showing the canvas is
    // not enough to give the controls back.
    if (auto* group = rccCanvas->GetComponent<engine::CanvasGroup>()) {
      group->blocksRaycasts = true;
      group->interactable = true;
    }
  }
}

void TUiManager::ActiveBusControl(int voice, float voiceDelay) {
  ActiveBusControl();
  PlayVoiceWithDelay(voice, voiceDelay);
}

void TUiManager::PlayBusHorn(int a) {
  TGameManager* manager = GameManager("PlayBusHorn");
  if (manager && manager->busManager) manager->busManager->PlayHorn(a);
}

// Hints.

void TUiManager::ShowSmallHint(std::string a) {
  if (hintSmallTxt) hintSmallTxt->text = std::move(a);
  SetActive(hintsmall, true);
}

void TUiManager::ShowLargeHintPanel(std::string a, bool stopBus, engine::GameObject* indicator) {
  if (hintLargeTxt) hintLargeTxt->text = std::move(a);
  SetActive(hintLarge, true);
  if (indicator) indicator->SetActive(true);
  if (stopBus) SetVehicleDrag(kHeldDrag, "ShowLargeHintPanel");
  if (largeHintCloseBtn) {
    // Drops the previous hint's binding, which would otherwise run on the same click and hide that
    // hint's indicator as well.
    largeHintCloseBtn->onClick.RemoveAllListeners();
    // Captured as a Ref, so the click asks for the object at that moment instead of using a raw
    // pointer kept since the hint opened.
    engine::Ref<engine::GameObject> shown = indicator;
    // Passes true whatever stopBus was, so closing a hint sets the driving drag even if the hint
    // had not held the bus.
    largeHintCloseBtn->onClick.AddBound(this, [this, shown] { HideLargeHint(true, shown.get()); });
  }
}

void TUiManager::HideLargeHint(bool stopbus, engine::GameObject* indicator) {
  if (stopbus) SetVehicleDrag(kDrivingDrag, "HideLargeHint");
  if (indicator) indicator->SetActive(false);
  SetActive(hintLarge, false);
}

// Sounds.

void TUiManager::PlayVoiceWithDelay(int a, float delay) {
  if (SoundManager::Instance) SoundManager::Instance->PlayVoicebyID(a, delay);
}

void TUiManager::RadioBtnClick() {
  if (SoundManager::Instance) SoundManager::Instance->PlayNextMusic();
}

void TUiManager::StartBGMusic() {
  if (SoundManager::Instance) SoundManager::Instance->PlayBgMusic(1);
}

void TUiManager::PlayUIClickSound(int a) {
  if (SoundManager::Instance) SoundManager::Instance->PlayUiClipByID(a);
}

void TUiManager::PlayVoiceOnEngineStart() { PlayVoiceWithDelay(SoundManager::PassengersWaiting, 1.f); }

int TUiManager::GetMaxLevel() {
  TGameManager* manager = GameManager("GetMaxLevel");
  // The && is evaluated before the ?:, so a missing manager gives 8, the same as any mode other
  // than city.
  return manager && manager->currentMode == TGameManager::kCityMode ? 3 : 8;
}

}  // namespace game
