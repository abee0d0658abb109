/*
 * Runs the cloud readiness check and announces success. Awake claims the single instance, creates
 * the shared task and starts the check; OnDependenciesChecked completes the task and, only if the
 * services are available, enables analytics and fires the static signal, then the scene-bound one.
 */
#include "state/firebase_initializer.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/cloud_readiness_service.h"
#include "platform/services/platform_services.h"

#include <string>

namespace game {

engine::Signal<> FirebaseInitializer::OnInitialized;
engine::Ref<FirebaseInitializer> FirebaseInitializer::_instance;

FirebaseInitializer* FirebaseInitializer::Instance() {
  if (!_instance) _instance = engine::FindObjectOfType<FirebaseInitializer>();
  return _instance.get();
}

std::shared_ptr<const ReadinessTask> FirebaseInitializer::WaitForFirebaseInitializedAsync() const {
  if (_initializeTask) return _initializeTask;
  auto done = std::make_shared<ReadinessTask>();
  done->isCompleted = true;
  return done;
}

void FirebaseInitializer::Awake() {
  // A duplicate leaves before it creates a task, so its OnDestroy has nothing to complete and the
  // first instance stays registered.
  if (_instance && _instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  // Must exist before the check starts, since OnDependenciesChecked dereferences it even if the
  // answer comes at once.
  _initializeTask = std::make_shared<ReadinessTask>();

  engine::PlatformServices* services = engine::PlatformServices::Get();
  if (!services) {
    engine::Log::Error("[Firebase] Could not resolve dependencies: no platform services");
    _initializeTask->isCompleted = true;
    _initializeTask->isFaulted = true;
    return;
  }
  // The answer may come after this component is gone: the task is completed
  // either way so that nobody waits on it for ever.
  services->cloudReadiness().CheckAndFixDependenciesAsync(
      [self = engine::Ref<FirebaseInitializer>(this), task = _initializeTask](engine::DependencyStatus status) {
        if (!self) {
          task->isCompleted = true;
          task->isFaulted = true;
          return;
        }
        self->OnDependenciesChecked(status);
      });
}

// An unavailable status completes the task without marking it faulted, so waiters must also look
// at FirebaseInitialized or dependencyStatus().
void FirebaseInitializer::OnDependenciesChecked(engine::DependencyStatus status) {
  _dependencyStatus = status;
  // Completed before the listeners run, so one that throws cannot hold up the waiters.
  _initializeTask->isCompleted = true;
  if (status != engine::DependencyStatus::Available) {
    engine::Log::Error(std::string("[Firebase] Could not resolve dependencies: ") +
                       engine::DependencyStatusName(status));
    return;
  }
  if (engine::PlatformServices* services = engine::PlatformServices::Get())
    services->analytics().SetAnalyticsCollectionEnabled(true);
  FirebaseInitialized = true;
  engine::Log::Debug("[Firebase] Initialized successfully.");
  OnInitialized.Invoke();
  onInitialized.Invoke();
}

void FirebaseInitializer::OnDestroy() {
  // Releases the waiters when the component goes before the answer. They hold the task through a
  // shared pointer, so it outlives this object.
  if (_initializeTask && !_initializeTask->isCompleted) {
    _initializeTask->isCompleted = true;
    _initializeTask->isFaulted = true;
  }
  if (_instance.get() == this || _instance.Unsafe() == this) _instance = nullptr;
}

}  // namespace game
