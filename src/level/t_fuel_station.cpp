/*
 * Runs the refuelling as one timed routine: start sound, gauge filling, end sound, then a fade
 * whose callback gives the bus back through TBusManager. The clip lengths set the pace, so
 * exchanging a sound changes how long the stop lasts. A missing clip, audio source or fader
 * shortens or silences the sequence but does not halt it.
 */
#include "level/t_fuel_station.h"

#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_bus_manager.h"
#include "level/t_ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/ui/image.h"
#include "state/ui_fader.h"

#include <algorithm>

namespace game {

namespace {

void ShowGauge() {
  if (TUiManager* hud = LevelHud(); hud && hud->fuelImageCOntainer) hud->fuelImageCOntainer->SetActive(true);
}

void FillGauge(float amount) {
  if (TUiManager* hud = LevelHud(); hud && hud->FuelFiller) hud->FuelFiller->SetFillAmount(amount);
}

}  // namespace

void TFuelStation::StartFueling() { StartRoutine(FuelingCoroutine()); }

void TFuelStation::OnCompleteFullUp() {
  if (TBusManager* bus = LevelBus())
    bus->OnFuelFull();
  else
    LogSceneDataError(*this, "TGameManager.busManager", "is not set; the bus cannot be handed back");
}

float TFuelStation::LengthOf(const std::shared_ptr<engine::AudioClip>& clip, const char* field) const {
  if (clip) return clip->length();
  LogSceneDataError(*this, field, "is not set; it counts as 0 s");
  return 0.f;
}

// A missing clip is reported by LengthOf, which every step asks too.
void TFuelStation::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!FuelAudioSource) {
    LogSceneDataError(*this, "FuelAudioSource", "is not set; the refuelling is silent");
    return;
  }
  if (clip) FuelAudioSource->PlayOneShot(clip);
}

engine::Routine TFuelStation::FuelingCoroutine() {
  PlayOnce(fuelStartsound);
  ShowGauge();
  co_await engine::WaitForSeconds(LengthOf(fuelStartsound, "fuelStartsound"));

  ShowGauge();
  PlayOnce(FuelFillingSound);
  if (UIFader* fader = LevelFader()) {
    // This removes the parking callback left from the bus's arrival, which would otherwise move
    // the bus to the pump again during the closing fade.
    fader->OnComplete.RemoveAllListeners();
    fader->OnComplete.Add(this, &TFuelStation::OnCompleteFullUp);
  }
  // The gauge fills linearly over the filling sound's length.
  const float filling = LengthOf(FuelFillingSound, "FuelFillingSound");
  float t = 0.f;
  while (t < 1.f) {
    FillGauge(std::clamp(t, 0.f, 1.f));
    // With a 4 second clip and frames of 0.02 seconds, t grows by 0.005 and the loop takes about
    // 200 frames. A length of 0 would divide by zero, so t jumps to 1 and the loop ends after one
    // pass.
    t += filling > 0.f ? engine::Time::deltaTime() / filling : 1.f;
    co_await engine::NextFrame();
  }

  PlayOnce(FuelEndingSound);
  // Waiting for half the clip lets the fade begin while the sound is still playing.
  co_await engine::WaitForSeconds(LengthOf(FuelEndingSound, "FuelEndingSound") / 2.f);

  if (UIFader* fader = LevelFader()) {
    fader->FadeInOut(1.f, 0.f);
  } else {
    LogSceneDataError(*this, "TUiManager.UIfader", "is not set; the bus is handed back at once");
    OnCompleteFullUp();
  }
}

}  // namespace game
