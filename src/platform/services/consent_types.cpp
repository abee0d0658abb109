/*
 * Turns consent statuses and answers into lower-case words, and turns the answer words back into
 * values.
 */
#include "platform/services/consent_types.h"

namespace engine {

const char* ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "unknown";
    case ConsentStatus::NotRequired: return "not_required";
    case ConsentStatus::Required: return "required";
    case ConsentStatus::Obtained: return "obtained";
    case ConsentStatus::Denied: return "denied";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "unknown";
}

const char* ConsentAnswerName(ConsentAnswer answer) { return answer == ConsentAnswer::Denied ? "denied" : "given"; }

// The match is exact and case-sensitive: "Given" or an empty name yields nullopt.
std::optional<ConsentAnswer> ParseConsentAnswer(std::string_view name) {
  if (name == "given") return ConsentAnswer::Given;
  if (name == "denied") return ConsentAnswer::Denied;
  return std::nullopt;
}

}  // namespace engine
