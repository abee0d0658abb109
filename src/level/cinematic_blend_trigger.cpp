/*
 * Runs a timed cut scene as a routine when the player's collider enters. ChangeView hides the
 * controls, raises the drag, switches the camera and subscribes BackToGame to the HUD fader, then
 * waits and starts the closing fade. The fader's OnComplete calls BackToGame, which hands control
 * back. `playing_` is set from entry until BackToGame and turns away further entries in between.
 */
#include "level/cinematic_blend_trigger.h"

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

void CinematicBlendTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  // The bus can leave and re-enter the zone while it is slowed; one cut scene per trigger.
  if (playing_) return;
  playing_ = true;
  StartRoutine(ChangeView());
  onTriggerEnter.Invoke();
}

engine::Routine CinematicBlendTrigger::ChangeView() {
  ShowDrivingControls(false);
  PlayLevelStoryBoard(ActiveStoryBoard);
  SetCutSceneDrag(kHeldDrag);
  if (TGameManager* gm = LevelGameManager()) gm->ActiveCineCam(true);
  StartShotFromDrivingView(*this, cMListBlend.get());
  UIFader* fader = LevelFader();
  if (fader) {
    // This drops the listeners of other users of the shared fader too, so that only this trigger's
    // return is subscribed for the closing fade.
    fader->OnComplete.RemoveAllListeners();
    fader->OnComplete.Add(this, &CinematicBlendTrigger::BackToGame);
  }

  co_await engine::WaitForSeconds(sceneTime);

  TUiManager* hud = LevelHud();
  if (hud && fader) {
    hud->DeactiveStoryBoardWithFader(kStoryBoardFade);
  } else {
    // Without a fade there is no opaque moment to wait for.
    LogSceneDataError(*this, "TUiManager.UIfader", "is not set; the bus is handed back at once");
    BackToGame();
  }
  StartCompleteWithDelay();
}

void CinematicBlendTrigger::StartCompleteWithDelay() {
  if (TGameManager* gm = LevelGameManager()) {
    // The game manager owns this routine, so it is handed a reference to the trigger instead of
    // relying on the trigger to keep running.
    gm->StartRoutine(OnCompleteWithDelay(this));
    return;
  }
  LogSceneDataError(*this, "TGameManager", "is missing; onCompleteWithDelay waits on the trigger and stops with it");
  StartRoutine(OnCompleteWithDelay(this));
}

// `trigger` is taken by value so that the coroutine frame holds its own reference through the
// wait; a reference parameter could dangle once the caller returned.
engine::Routine CinematicBlendTrigger::OnCompleteWithDelay(engine::Ref<CinematicBlendTrigger> trigger) {
  co_await engine::WaitForSeconds(kCompleteDelay);
  if (CinematicBlendTrigger* self = trigger.get()) self->onCompleteWithDelay.Invoke();
}

void CinematicBlendTrigger::BackToGame() {
  playing_ = false;
  // Unsubscribing keeps a later fade on the same fader from running this return a second time.
  if (UIFader* fader = LevelFader()) fader->OnComplete.Remove(this, &CinematicBlendTrigger::BackToGame);
  ReturnFromCutScene(*this, onCompleteView);
  ShowInterstitial();
}

void CinematicBlendTrigger::ShowInterstitial() { ShowCutSceneInterstitial(); }

}  // namespace game
