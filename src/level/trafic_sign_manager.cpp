/*
 * Shows one entry of the sign table in the popup. ShowSigh fills in picture and text at once, then
 * a routine opens the container, plays the sounds and closes it.
 */
#include "level/trafic_sign_manager.h"

#include "level/scene_data_log.h"

#include "platform/core/game_object.h"
#include "platform/media/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/sound_manager.h"

#include <string>
#include <utility>

namespace game {

void TraficSignManager::Awake() { Instance = this; }

void TraficSignManager::OnDestroy() {
  if (Instance.Unsafe() == this) Instance = nullptr;
}

void TraficSignManager::ShowSigh(int a) {
  // The number is a position in the table; an entry's own traficSign field is not consulted.
  if (a < 0 || a >= static_cast<int>(signImage.size())) {
    LogSceneDataError(*this, "signImage", "has no sign " + std::to_string(a) + "; no sign is shown");
    return;
  }
  const Sign& sign = signImage[static_cast<std::size_t>(a)];
  if (SignboardImage) SignboardImage->sprite = sign.signSprite;
  if (msgText) msgText->text = sign.msg;
  StartRoutine(ShowSignCo(sign.voice));
}

// The clip is taken by value so that the routine keeps it alive across its waits.
engine::Routine TraficSignManager::ShowSignCo(std::shared_ptr<engine::AudioClip> voice) {
  if (SignImageContainer) SignImageContainer->SetActive(true);
  SoundManager* sound = SoundManager::Instance;
  if (sound) sound->PlayUiClipByID(SoundManager::UIQuick1);
  co_await engine::WaitForSeconds(kVoiceDelay);
  // Looked up again because the sound manager may have gone during the wait.
  sound = SoundManager::Instance;
  if (voice && sound && sound->voice_Source) {
    sound->voice_Source->SetClip(std::move(voice));
    sound->voice_Source->Play();
  }
  // The popup closes 0.3 + 1.7 = 2 seconds after opening, however long the voice lasts.
  co_await engine::WaitForSeconds(kAfterVoice);
  if (SignImageContainer) SignImageContainer->SetActive(false);
}

}  // namespace game
