/*
 * Runs a cut scene in two timed stages: the overlay and optional braking first, then the camera
 * cut. After the second wait it starts a fade whose completion calls BackToGame, or calls that
 * directly when the HUD or its fader is missing. `playing_` blocks re-entry until then.
 */
#include "level/cinematic_blend_trigger_custom.h"

#include "level/cut_scene_steps.h"
#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_game_manager.h"
#include "level/t_ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "state/story_board.h"
#include "state/ui_fader.h"

namespace game {

void CinematicBlendTriggerCustom::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (playing_) return;
  playing_ = true;
  onTriggerEnter.Invoke();
  StartRoutine(ChangeView());
}

engine::Routine CinematicBlendTriggerCustom::ChangeView() {
  ShowDrivingControls(false);
  PlayLevelStoryBoard(ActiveStoryBoard);
  // The drag goes up before the first wait, so the bus is already held while the overlay comes in.
  if (stopBus) SetCutSceneDrag(kHeldDrag);

  co_await engine::WaitForSeconds(kOverlayLead);

  if (TGameManager* gm = LevelGameManager()) gm->ActiveCineCam(true);
  StartShotFromDrivingView(*this, cMListBlend.get());
  UIFader* fader = LevelFader();
  if (fader) {
    fader->OnComplete.RemoveAllListeners();
    fader->OnComplete.Add(this, &CinematicBlendTriggerCustom::BackToGame);
  }

  // With the default times the camera cuts away 1 s after entry and the fade starts at 1 + 22 = 23
  // s.
  co_await engine::WaitForSeconds(sceneTime);

  TUiManager* hud = LevelHud();
  // The HUD and fader are looked up again because either may have changed during the wait.
  const bool fades = hud && LevelFader();
  if (fades) hud->DeactiveStoryBoardWithFader(kStoryBoardFade);
  // The drag is lowered here on both paths, ahead of BackToGame; without `stopBus` this routine
  // leaves it alone.
  if (stopBus) SetCutSceneDrag(kDrivingDrag);
  if (!fades) {
    LogSceneDataError(*this, "TUiManager.UIfader", "is not set; the bus is handed back at once");
    BackToGame();
  }
}

void CinematicBlendTriggerCustom::BackToGame() {
  playing_ = false;
  if (UIFader* fader = LevelFader()) fader->OnComplete.Remove(this, &CinematicBlendTriggerCustom::BackToGame);
  ReturnFromCutScene(*this, onCompleteView);
  ShowInterstitial();
}

void CinematicBlendTriggerCustom::ShowInterstitial() { ShowCutSceneInterstitial(); }

}  // namespace game
