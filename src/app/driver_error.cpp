/*
 * Maps each driver error code to the fixed text that scripts compare against, so changing a string
 * here changes the protocol.
 */
#include "app/driver_error.h"

namespace app {

// Leaving out a default case lets the compiler warn about a new code without a name; the last
// return covers values outside the enum.
const char* DriverErrorCodeName(DriverErrorCode code) {
  switch (code) {
    // Shares its text with CannotApply, so this internal marker never shows up as a code of its
    // own.
    case DriverErrorCode::Unspecified: return "cannot_apply";
    case DriverErrorCode::BadJson: return "bad_json";
    case DriverErrorCode::BadCommand: return "bad_command";
    case DriverErrorCode::UnknownCommand: return "unknown_command";
    case DriverErrorCode::UnknownField: return "unknown_field";
    case DriverErrorCode::MissingField: return "missing_field";
    case DriverErrorCode::BadType: return "bad_type";
    case DriverErrorCode::OutOfRange: return "out_of_range";
    case DriverErrorCode::NotFound: return "not_found";
    case DriverErrorCode::Timeout: return "timeout";
    case DriverErrorCode::CannotApply: return "cannot_apply";
    case DriverErrorCode::FailedExpectation: return "failed_expectation";
  }
  return "cannot_apply";
}

}  // namespace app
