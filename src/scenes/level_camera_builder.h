#pragma once

#include "scenes/level_data.h"

#include <string>
#include <vector>

namespace engine {
class BlendListCamera;
class Camera;
class GameObject;
class TweenAnimation;
class VehicleCamera;
}  // namespace engine

namespace game {
class TGameManager;
}

namespace scenes {

// The cameras of a level scene, each a root object named after the game
// manager's field that holds it:
//   rccCam       the driving camera (VehicleCamera), tagged "MainCamera", with the listener
//                and the "shakeCamera" tween
//   staticCam    the fixed driving view used while the camera-mode counter is 2
//   cineCam      the cinematic camera (CameraBrain), tagged "MainCamera", off until a cut scene
//   topDownCam   the top-down stop view, drawn in a corner of the screen, off until a stop
//   ChallanCamera  the speed camera's photo, off
struct LevelCameras {
  engine::GameObject* rccCam = nullptr;
  engine::VehicleCamera* rcc_Camera = nullptr;
  engine::TweenAnimation* rccCamShake = nullptr;
  engine::GameObject* staticCam = nullptr;
  engine::GameObject* cineCam = nullptr;
  engine::Camera* topDownCam = nullptr;
  engine::Camera* ChallanCamera = nullptr;
};
LevelCameras BuildLevelCameras();

// The view distances, added once every camera of the scene exists:
// "CameraLayerCulling" gives every camera the scenery layers' distances for
// this device's memory, then "CameraCulling" keeps the top-down and photo
// cameras, which look at the bus from close by, to a short range. Its
// QualityProfileQuery asks for the memory profile once the level is picked,
// which switches the level's advertising board on for stronger devices.
void AddCameraCulling(const LevelCameras& cameras, game::TGameManager& manager);

// The driving camera's chase distance and height (camera_angle on rccCam),
// and "GadsmeInit", which starts the in-game advertising with the driving camera.
void AddDrivingCameraHelpers(const LevelCameras& cameras);

// A sequence shot under `parent`, inactive: one virtual camera per shot,
// looking from its position at its target (both in the parent's space, the
// parent standing at the origin unturned while it is built), holding and
// blending as each shot says.
engine::BlendListCamera* BuildShotList(engine::GameObject& parent, const std::string& name,
                                       const std::vector<LevelCameraShot>& shots);

}  // namespace scenes
