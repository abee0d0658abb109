#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <memory>
#include <vector>

namespace engine {
class BlendListCamera;
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class MainMenu;

// One camera angle of the start cut scene: the blend list shown, the paint
// the bus wears meanwhile, and how long the angle lasts.
struct CutSceneAngles {
  engine::Ref<engine::BlendListCamera> camBlend;
  std::shared_ptr<engine::Material> busMaterial;
  float blendDuration = 2.f;
};

// The start cut scene of the main menu: on the main menu's StartCutScene
// object, it plays when that object is activated. It shows the Skip button,
// then the camera angles around the cut-scene bus in order, each in its own
// paint, and hands over to the main menu at the end. Skip (or the menu
// reveal) deactivates the object, which ends the sequence.
class MenuCutScene : public engine::Component {
 public:
  const char* KindName() const override { return "MenuCutScene"; }

  engine::Ref<MainMenu> mainMenu;
  engine::Ref<engine::GameObject> CutsceneCamera;
  std::vector<CutSceneAngles> cutsceneAngles;
  engine::Ref<engine::MeshRenderer> busMesh;
  engine::Ref<engine::MeshRenderer> doorMesh;
  engine::Ref<engine::GameObject> bus;

  void OnEnable() override;

 private:
  engine::Routine PlayAngles();
  void ShowAngle(const CutSceneAngles& angle);
};

}  // namespace game
