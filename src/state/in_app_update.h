#pragma once

#include "platform/core/component.h"

namespace engine {
class AppUpdate;
struct UpdateInfo;
}  // namespace engine

namespace game {

// Checks once per launch whether the store offers a newer version and, if
// so, starts the store's update flow: immediate when ForceUpdate, else
// flexible.
class InAppUpdate : public engine::Component {
 public:
  const char* KindName() const override { return "InAppUpdate"; }

  static InAppUpdate* Instance;

  // The store's update service; null where the platform has none.
  engine::AppUpdate* appUpdateManager = nullptr;
  bool ForceUpdate = true;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Installs a downloaded flexible update (for a button).
  void CompleteFlexibleUpdate();

 private:
  void OnUpdateInfo(bool ok, const engine::UpdateInfo& info);
};

}  // namespace game
