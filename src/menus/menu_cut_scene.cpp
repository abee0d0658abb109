/*
 * Plays the cut scene as one routine, started anew at each activation. Each angle is shown, held
 * for its duration and its camera switched off before the next begins, and the last step calls
 * back into MainMenu. References that resolve to nothing are passed over, so the timing runs on
 * without them.
 */
#include "menus/menu_cut_scene.h"

#include "menus/main_menu.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/packages/camera_blend/blend_list_camera.h"

#include <cmath>
#include <string>

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void SetCameraActive(const engine::Ref<engine::BlendListCamera>& camera, bool active) {
  if (engine::BlendListCamera* c = camera.get()) c->gameObject().SetActive(active);
}

}  // namespace

void MenuCutScene::OnEnable() {
  if (MainMenu* menu = mainMenu.get()) SetActive(menu->skippBtn, true);
  StartRoutine(PlayAngles());
}

engine::Routine MenuCutScene::PlayAngles() {
  SetActive(CutsceneCamera, true);
  for (std::size_t i = 0; i < cutsceneAngles.size(); ++i) {
    // A copy: the wait below may outlast changes to the list.
    const CutSceneAngles angle = cutsceneAngles[i];
    ShowAngle(angle);
    float seconds = angle.blendDuration;
    // NaN fails the comparison with 0, so the finite check has to catch it, along with an infinite
    // wait.
    if (!std::isfinite(seconds) || seconds < 0.f) {
      engine::Log::Error("MenuCutScene: camera angle " + std::to_string(i) + " has no valid duration; skipping it");
      seconds = 0.f;
    }
    co_await engine::WaitForSeconds(seconds);
    // The next ShowAngle follows without a wait, so both cameras switch in the same resumption.
    SetCameraActive(angle.camBlend, false);
  }
  // With no angle, hand over on the next frame rather than inside the activation itself.
  if (cutsceneAngles.empty()) co_await engine::NextFrame();
  if (MainMenu* menu = mainMenu.get()) menu->AfterCutScene();
}

void MenuCutScene::ShowAngle(const CutSceneAngles& angle) {
  SetCameraActive(angle.camBlend, true);
  SetActive(bus, true);
  // An angle without paint leaves the bus in the previous one's.
  if (!angle.busMaterial) return;
  if (engine::MeshRenderer* body = busMesh.get()) body->material(0).Repaint(*angle.busMaterial);
  if (engine::MeshRenderer* door = doorMesh.get()) door->material(0).Repaint(*angle.busMaterial);
}

}  // namespace game
