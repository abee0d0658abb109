/*
 * Hands the audience and camera settings to the engine's one InGameAdSdk before starting it, and
 * later swaps the camera; without an engine both methods do nothing.
 */
#include "ads/gadsme_init.h"

#include "ads/in_game_ad_sdk.h"
#include "platform/media/camera.h"

namespace game {

void GadsmeInit::Start() {
  InGameAdSdk* sdk = InGameAdSdk::Get();
  if (!sdk) return;
  sdk->SetUserAge(21);
  sdk->SetUserGender(InGameAdSdk::Gender::Male);
  // Has to precede Init, which warns when no camera is set.
  sdk->SetMainCamera(mainCamera.get());
  sdk->Init();
}

void GadsmeInit::OnGamePhaseChange(engine::Camera* newCamera) {
  if (InGameAdSdk* sdk = InGameAdSdk::Get()) sdk->SetMainCamera(newCamera);
}

}  // namespace game
