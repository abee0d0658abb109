#pragma once

// Records of the consent module: request parameters, statuses, errors and
// the player's answer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ConsentStatus : int {
  Unknown = 0,      // no information update yet (or after Reset)
  NotRequired = 1,  // the player's region needs no consent form
  Required = 2,     // a form must be shown before personal adverts
  Obtained = 3,     // the player agreed
  Denied = 4,       // the player refused
};
// "unknown", "not_required", "required", "obtained", "denied".
const char* ConsentStatusName(ConsentStatus status);

enum class PrivacyOptionsRequirementStatus : int { Unknown = 0, NotRequired = 1, Required = 2 };

// Where the module pretends the device is, for testing the form.
enum class ConsentDebugGeography : int { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
  ConsentDebugGeography debugGeography = ConsentDebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  std::optional<ConsentDebugSettings> debugSettings;
};

enum class ConsentErrorCode : int { Internal = 1, Network = 2, InvalidOperation = 3, FormUnavailable = 4 };

struct ConsentError {
  int code = 0;
  std::string message;
};

// Completion of a consent operation: error is null on success and valid only during the call.
using ConsentCallback = std::function<void(const ConsentError* error)>;

enum class ConsentAnswer : int { Given = 0, Denied = 1 };
// "given", "denied".
const char* ConsentAnswerName(ConsentAnswer answer);
std::optional<ConsentAnswer> ParseConsentAnswer(std::string_view name);

}  // namespace engine
