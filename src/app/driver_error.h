#pragma once

#include <string>

namespace app {

// Why a driver command failed: the "code" of {"ok":false,...}. A small fixed
// set that scripts and tools can branch on; docs/driver.md lists each one.
enum class DriverErrorCode {
  Unspecified,  // the handler's own default applies (see Driver::Register)
  BadJson,
  BadCommand,
  UnknownCommand,
  UnknownField,
  MissingField,
  BadType,
  OutOfRange,
  NotFound,
  Timeout,
  CannotApply,
  FailedExpectation,
};

// "bad_json", "unknown_field", ...
const char* DriverErrorCodeName(DriverErrorCode code);

// Thrown by command handlers for a failed command; caught by the driver and
// turned into {"ok":false,"error":...,"code":...}. It never leaves the driver.
struct CommandError {
  std::string message;
  DriverErrorCode code = DriverErrorCode::Unspecified;
};

}  // namespace app
