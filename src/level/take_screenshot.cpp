/*
 * Photographs the player's bus when it enters the trigger and records its speed. OnEnable fetches
 * the photo camera and the target image from the level's managers, and the trigger starts a
 * routine that places the camera, waits for the end of the frame, takes the picture, then reads
 * the speed. The routine finishes by deactivating its own object, so the zone stays quiet until
 * something enables it again.
 */
#include "level/take_screenshot.h"

#include "level/level_links.h"
#include "level/scene_data_log.h"
#include "level/t_game_manager.h"
#include "level/t_ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/media/camera.h"
#include "platform/media/media_context.h"
#include "platform/media/render_texture.h"
#include "platform/media/sprite.h"
#include "platform/media/texture_2d.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/sound_manager.h"

#include <cmath>
#include <memory>

namespace game {

void TakeScreenshot::OnEnable() {
  // The flag is cleared here and nowhere else, so a zone that is enabled again can take another
  // photo.
  photographing_ = false;
  // Without a manager or HUD, the references already held by the component stay in use.
  if (TGameManager* gm = LevelGameManager()) screenshotCamera = gm->ChallanCamera;
  if (TUiManager* hud = LevelHud()) whereToShowSS = hud->challanImage;
}

void TakeScreenshot::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag)) return;
  // Two of the bus's colliders entering in one step make one photo.
  if (photographing_) return;
  photographing_ = true;
  StartRoutine(TakePhotoCo());
}

std::string TakeScreenshot::SpeedText(float kmh) {
  return "SPEED " + std::to_string(std::lround(kmh));
}

engine::Routine TakeScreenshot::TakePhotoCo() {
  if (screenshotCamera && campos) {
    engine::Transform& camera = screenshotCamera->gameObject().transform();
    camera.SetPosition(campos->transform().position());
    camera.SetRotation(campos->transform().rotation());
  } else if (!campos) {
    LogSceneDataError(*this, "campos", "is not set; the photo is taken from where the camera stands");
  }
  // The camera is placed before this wait and rendered after it, outside the physics callback that
  // started the routine. The speed is also read after the wait, so it belongs to the photo and not
  // to the moment of entry.
  co_await engine::EndOfFrame();

  Photograph();

  const engine::CarController* vehicle = PlayerVehicle();
  // With no player vehicle the speed counts as 0, which is below the limit, so nothing is printed
  // or armed.
  RecordSpeed(vehicle ? vehicle->speed() : 0.f);
  gameObject().SetActive(false);
}

void TakeScreenshot::RecordSpeed(float kmh) {
  bus_speed = kmh;
  // The unrounded speed is compared, while the panel shows the rounded one: 60.4 is over the limit
  // yet prints as "SPEED 60".
  if (bus_speed > kSpeedLimitKmh) {
    TUiManager* hud = LevelHud();
    if (hud && hud->challanSpeedText) hud->challanSpeedText->text = SpeedText(bus_speed);
    if (policeContainer)
      policeContainer->SetActive(true);
    else
      LogSceneDataError(*this, "policeContainer", "is not set; speeding arms no police stop");
  }
}

void TakeScreenshot::Photograph() {
  if (!screenshotCamera) {
    LogSceneDataError(*this, "screenshotCamera", "is not set (TGameManager.ChallanCamera); no photo");
    return;
  }
  engine::Camera& camera = *screenshotCamera;
  // The photo camera is active only for the length of this method; the last line switches it off
  // again.
  camera.gameObject().SetActive(true);
  if (SoundManager::Instance) SoundManager::Instance->PlaySfxbyID(SoundManager::takePhoto);

  const engine::MediaContext& media = engine::MediaContext::Current();
  const int width = media.screenWidth;
  const int height = media.screenHeight;
  auto shot = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
  // The read goes to the camera's target; whatever was active before is put back after.
  const std::shared_ptr<engine::RenderTexture> before = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(camera.targetTexture);
  camera.Render();
  // The rectangle is as large as the screen, so the camera's target texture has to cover at least
  // that area.
  const engine::PixelRect whole{0.f, 0.f, static_cast<float>(width), static_cast<float>(height)};
  shot->ReadPixels(whole, 0, 0);
  shot->Apply();
  engine::RenderTexture::SetActive(before);

  // The sprite gets its own texture, copied from the pixels already read back, so the temporary
  // one can be released before the sprite is made.
  auto photo = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
  photo->name = "SpeedCameraPhoto";
  photo->SetPixels(shot->GetPixels());
  photo->Apply();
  shot.reset();

  if (whereToShowSS) {
    whereToShowSS->runtimeSprite = engine::Sprite::Create(photo, whole, {0.5f, 0.5f});
    whereToShowSS->SetEnabled(true);
  } else {
    LogSceneDataError(*this, "whereToShowSS", "is not set (TUiManager.challanImage); the photo is not shown");
  }
  camera.gameObject().SetActive(false);
}

}  // namespace game
