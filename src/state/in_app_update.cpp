/*
 * Sends one update query when the component starts and turns the answer into an update request.
 * Awake has to run first, since it claims Instance and fetches the service that the other methods
 * use. OnUpdateInfo then chooses the kind of update, while CompleteFlexibleUpdate is a separate,
 * later step.
 */
#include "state/in_app_update.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/app_update.h"
#include "platform/services/platform_services.h"
#include "platform/services/simulated_app_update.h"

namespace game {

InAppUpdate* InAppUpdate::Instance = nullptr;

void InAppUpdate::Awake() {
  if (Instance && Instance != this) {
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
  // Only a root object is kept across scene loads here; a child shares the fate of its parent.
  if (!gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
  if (engine::PlatformServices* services = engine::PlatformServices::Get()) appUpdateManager = &services->appUpdate();
}

void InAppUpdate::Start() {
  if (Instance != this || !appUpdateManager) return;
  // The answer may come after this component is destroyed, so the callback holds a Ref and tests
  // it first.
  appUpdateManager->CheckForUpdate([self = engine::Ref<InAppUpdate>(this)](bool ok, const engine::UpdateInfo& info) {
    if (self) self->OnUpdateInfo(ok, info);
  });
}

void InAppUpdate::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void InAppUpdate::OnUpdateInfo(bool ok, const engine::UpdateInfo& info) {
  if (!ok) {
    engine::Log::Error("Failed to fetch update info.");
    return;
  }
  if (!info.available) {
    engine::Log::Debug("InAppUpdate: no update available");
    return;
  }
  if (ForceUpdate) {
    // There is no fallback to the flexible kind: with ForceUpdate set and only a flexible update
    // allowed, nothing starts.
    if (!info.immediateAllowed) return;
    appUpdateManager->StartUpdate(engine::AppUpdateType::Immediate, [](bool started) {
      if (!started) engine::Log::Warning("InAppUpdate: the immediate update could not be started");
    });
  } else if (info.flexibleAllowed) {
    // Reported as started only when the store says so.
    appUpdateManager->StartUpdate(engine::AppUpdateType::Flexible, [](bool started) {
      if (started)
        engine::Log::Debug("Flexible update started. User can accept or postpone.");
      else
        engine::Log::Warning("InAppUpdate: the flexible update could not be started");
    });
  }
}

void InAppUpdate::CompleteFlexibleUpdate() {
  if (!appUpdateManager) return;
  appUpdateManager->CompleteUpdate([](bool done) {
    if (!done) engine::Log::Warning("InAppUpdate: there is no downloaded update to install");
  });
}

}  // namespace game
