/*
 * Turns analytics collection on once the cloud services report ready, then passes named events on
 * to the analytics service. OnEnable subscribes to FirebaseInitializer and also reads its flag, so
 * set-up runs whichever of the two components comes first. Set-up raises isInitialized and fires
 * the static signal, then the scene-bound one, which is how messaging learns to start. Until that
 * flag is up, the log operations drop their events without queuing them.
 */
#include "state/firebase_analytics_handler.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/platform_services.h"
#include "state/firebase_initializer.h"

#include <algorithm>

namespace game {

namespace {

engine::Analytics* Service() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  // Callers ask for the service at each use and test for null, which is the answer when there are
  // no platform services.
  return services ? &services->analytics() : nullptr;
}

}  // namespace

engine::Signal<> FirebaseAnalyticsHandler::OnInitialized;
engine::Ref<FirebaseAnalyticsHandler> FirebaseAnalyticsHandler::_instance;

FirebaseAnalyticsHandler* FirebaseAnalyticsHandler::Instance() {
  // A lookup made before Awake has run searches the loaded scenes, so the result is null only when
  // that search finds nothing either.
  if (!_instance) _instance = engine::FindObjectOfType<FirebaseAnalyticsHandler>();
  return _instance.get();
}

void FirebaseAnalyticsHandler::Awake() {
  // The first handler to wake keeps the place. A later one destroys its whole game object, not
  // just this component.
  if (_instance && _instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
}

void FirebaseAnalyticsHandler::OnEnable() {
  if (_instance.get() != this) return;  // a duplicate, going at the end of this frame
  // Removed first so that enabling again never subscribes twice.
  FirebaseInitializer::OnInitialized.Remove(this, &FirebaseAnalyticsHandler::InitializeFirebase_Analytics);
  FirebaseInitializer::OnInitialized.Add(this, &FirebaseAnalyticsHandler::InitializeFirebase_Analytics);
  // The signal fires once, so a handler enabled after it would wait for ever without this look at
  // the flag.
  if (FirebaseInitializer* starter = FirebaseInitializer::Instance(); starter && starter->FirebaseInitialized)
    InitializeFirebase_Analytics();
}

void FirebaseAnalyticsHandler::OnDestroy() {
  // A static event: leaving it is safe whether or not the start-up component is still there.
  FirebaseInitializer::OnInitialized.Remove(this, &FirebaseAnalyticsHandler::InitializeFirebase_Analytics);
  // A duplicate matches neither comparison, so its destruction leaves the reference to the kept
  // handler alone.
  if (_instance.get() == this || _instance.Unsafe() == this) _instance = nullptr;
}

void FirebaseAnalyticsHandler::InitializeFirebase_Analytics() {
  if (isInitialized) return;
  engine::Analytics* service = Service();
  // Leaves isInitialized false, so a later call can still complete the set-up.
  if (!service) {
    engine::Log::Error("Firebase Analytics not initialized: no analytics service");
    return;
  }
  engine::Log::Debug("Initializing Firebase Analytics...");
  service->SetAnalyticsCollectionEnabled(true);
  service->SetUserProperty(kSignUpMethodProperty, signUpMethod);
  service->SetSessionTimeoutDuration(kSessionTimeoutSeconds);
  // Raised before the signals so that a listener may log an event from its callback, and a
  // repeated set-up call from there returns at once.
  isInitialized = true;
  OnInitialized.Invoke();
  onInitialized.Invoke();
  service->LogEvent("app_open");
  engine::Log::Debug("Firebase Analytics initialized.");
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(const std::string& name) {
  if (!isInitialized) return;
  if (engine::Analytics* service = Service()) service->LogEvent(name);
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(const std::string& name, const std::string& parameterName,
                                                const std::string& parameterValue) {
  if (!isInitialized) return;
  if (engine::Analytics* service = Service()) service->LogEvent(name, {{parameterName, parameterValue}});
}

void FirebaseAnalyticsHandler::LogFirebaseEvent(const std::string& name, const Parameters& parameters) {
  if (!isInitialized) return;
  std::vector<engine::AnalyticsParameter> params;
  params.reserve(parameters.size());
  for (const auto& [key, value] : parameters) params.push_back({key, value});
  if (engine::Analytics* service = Service()) service->LogEvent(name, params);
}

void FirebaseAnalyticsHandler::LogFirebaseEvent_Group(const std::string& name, int count,
                                                      const std::vector<std::string>& names,
                                                      const std::vector<std::string>& values) {
  if (!isInitialized) return;
  // A count past either list would read beyond it: send the pairs that exist.
  const std::size_t available = std::min(names.size(), values.size());
  // A negative count becomes 0 before the unsigned conversion, which would turn -1 into a huge
  // number. With count 5, three names and two values, available is 2 and two pairs are sent. With
  // 0 the event still goes out, without parameters.
  std::size_t used = count > 0 ? static_cast<std::size_t>(count) : 0;
  if (used > available) {
    engine::Log::Warning("LogFirebaseEvent_Group: " + name + " asks for " + std::to_string(count) +
                         " parameters but has " + std::to_string(available) + "; sending those");
    used = available;
  }
  std::vector<engine::AnalyticsParameter> params;
  params.reserve(used);
  for (std::size_t i = 0; i < used; ++i) params.push_back({names[i], values[i]});
  if (engine::Analytics* service = Service()) service->LogEvent(name, params);
}

}  // namespace game
