#pragma once

// A scripted refuelling stop: the bus is parked at the pump under a cut
// scene, the on-screen gauge fills in step with the filling sound, and the
// bus is handed back at the opaque moment of a fade. No fuel is simulated.

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
class BlendListCamera;
class GameObject;
class PathWalkAnimator;
}  // namespace engine

namespace game {

class TFuelStation : public engine::Component {
 public:
  const char* KindName() const override { return "TFuelStation"; }

  // The station's zone, tagged "Fuel"; inactive until the pick-up door closes.
  engine::Ref<engine::GameObject> fueltriggerObject;
  engine::Ref<engine::GameObject> topCamPos;
  engine::Ref<engine::GameObject> fuelstationBusPos;
  engine::Ref<engine::BlendListCamera> petrolPumpcam;
  engine::Ref<engine::GameObject> fuelFillingScene;
  std::shared_ptr<engine::AudioClip> fuelStartsound;
  std::shared_ptr<engine::AudioClip> FuelFillingSound;
  std::shared_ptr<engine::AudioClip> FuelEndingSound;
  engine::Ref<engine::AudioSource> FuelAudioSource;
  engine::Ref<engine::PathWalkAnimator> ma_worker;

  void StartFueling();
  void OnCompleteFullUp();

 private:
  engine::Routine FuelingCoroutine();
  void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
  // The clip's length, 0 (logged) for a missing clip.
  float LengthOf(const std::shared_ptr<engine::AudioClip>& clip, const char* field) const;
};

}  // namespace game
