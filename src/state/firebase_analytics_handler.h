#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/signal.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

// Switches analytics on once the cloud services are ready, sets the session
// settings and sends the app-open event. Its own log operations send only
// after that set-up; screens log straight to the analytics service.
class FirebaseAnalyticsHandler final : public engine::Component {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  static constexpr const char* kSignUpMethodProperty = "sign_up_method";
  static constexpr double kSessionTimeoutSeconds = 30.0 * 60.0;

  // The stored handler, else the first one in the loaded scenes.
  static FirebaseAnalyticsHandler* Instance();

  // Set-up, once per run; later calls do nothing.
  void InitializeFirebase_Analytics();

  void LogFirebaseEvent(const std::string& name);
  void LogFirebaseEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
  // One parameter per entry, in the given order.
  void LogFirebaseEvent(const std::string& name, const Parameters& parameters);
  // The first count name and value pairs.
  void LogFirebaseEvent_Group(const std::string& name, int count, const std::vector<std::string>& names,
                              const std::vector<std::string>& values);

  bool isInitialized = false;
  // The provider name written to the sign-up-method user property.
  std::string signUpMethod = "Guest";
  // Scene-bound, fired when set-up ends.
  engine::Signal<> onInitialized;
  // Fired once set-up ends; the messaging handler starts from it.
  static engine::Signal<> OnInitialized;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  const char* KindName() const override { return "FirebaseAnalyticsHandler"; }

 private:
  static engine::Ref<FirebaseAnalyticsHandler> _instance;
};

}  // namespace game
