#pragma once

// The in-game advertising SDK: adverts placed on surfaces of the 3D world,
// whose visibility it measures through the game's main camera. Ours keeps the
// settings and the start for the run, one per engine; nothing is drawn yet.

#include "platform/core/object.h"
#include "platform/core/subsystem.h"

namespace engine {
class Camera;
}

namespace game {

class InGameAdSdk final : public engine::Subsystem {
 public:
  enum class Gender { Unknown = 0, Male = 1, Female = 2 };

  // The SDK of the current engine, added on first use; null without an engine.
  static InGameAdSdk* Get();

  // Age of the audience the adverts are chosen for.
  void SetUserAge(int age);
  void SetUserGender(Gender gender);
  // The camera visibility is measured with; null stops measuring.
  void SetMainCamera(engine::Camera* camera);
  void Init();

  int UserAge() const { return userAge_; }
  Gender UserGender() const { return gender_; }
  engine::Camera* MainCamera() const { return mainCamera_.get(); }
  bool Started() const { return startCount_ > 0; }
  int StartCount() const { return startCount_; }

 private:
  int userAge_ = 0;
  Gender gender_ = Gender::Unknown;
  engine::Ref<engine::Camera> mainCamera_;
  int startCount_ = 0;
};

}  // namespace game
