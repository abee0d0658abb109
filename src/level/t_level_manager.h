#pragma once

// One level of a mode: where the bus starts, its stops, its optional fuel
// station and intro camera sequence. Inactive until the game manager picks
// it; becoming active places the bus, fades the screen in and runs the intro.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace engine {
class BlendListCamera;
class GameObject;
}  // namespace engine

namespace game {

class TDropPassengersPoint;
class TFuelStation;
class TPickPassengersPoint;

class TLevelManager : public engine::Component {
 public:
  const char* KindName() const override { return "TLevelManager"; }

  int levelReward = 0;
  // Absent: the level has no intro.
  engine::Ref<engine::BlendListCamera> startBlendList;
  float introSceneTime = 0.f;
  // Where the bus starts (its transform's world position and rotation).
  engine::Ref<engine::GameObject> startPos;
  engine::Ref<TPickPassengersPoint> busstop;
  engine::Ref<TDropPassengersPoint> dropPoint;
  engine::Ref<TFuelStation> fuelStation;
  int seatedpassengs = 0;
  bool showInappReview = false;
  engine::Ref<engine::GameObject> gadsmeObject;

  void OnEnable() override;

  void SpawnPlayer();
  engine::Routine PlayIntroSceneCo();
  void DeactiveIntro();
  // The targets are objects whose transform is meant.
  void SetTopCamAngle(engine::GameObject* target);
  void ActiveBusStopCam(engine::GameObject* targetPos);
  void ActiveDropPointCam(engine::GameObject* targetPos);
  void DeactiveTopDownCam();
};

}  // namespace game
