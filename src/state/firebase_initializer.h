#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"
#include "platform/services/cloud_readiness.h"

#include <memory>

namespace game {

// The readiness check as others wait on it: completed once the check has
// answered, whatever it answered.
struct ReadinessTask {
  bool isCompleted = false;
  // Completed without an answer: the check could not run or its component went first.
  bool isFaulted = false;
};

// Checks once at launch that the cloud services (remote settings, analytics,
// messaging) can be used, and tells the others when they are ready.
class FirebaseInitializer final : public engine::Component {
 public:
  // The stored start-up component, else the first one in the loaded scenes.
  static FirebaseInitializer* Instance();

  // The running or finished check; an already completed task when none was started.
  std::shared_ptr<const ReadinessTask> WaitForFirebaseInitializedAsync() const;
  engine::DependencyStatus dependencyStatus() const { return _dependencyStatus; }

  // The check passed.
  bool FirebaseInitialized = false;
  // Scene-bound, fired right after OnInitialized.
  engine::Signal<> onInitialized;
  // Fired once when the services are ready.
  static engine::Signal<> OnInitialized;

  void Awake() override;
  void OnDestroy() override;
  const char* KindName() const override { return "FirebaseInitializer"; }

 private:
  void OnDependenciesChecked(engine::DependencyStatus status);

  static engine::Ref<FirebaseInitializer> _instance;
  engine::DependencyStatus _dependencyStatus = engine::DependencyStatus::UnavailableOther;
  std::shared_ptr<ReadinessTask> _initializeTask;
};

}  // namespace game
