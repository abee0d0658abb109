#pragma once

#include <filesystem>
#include <string>

namespace app {

// On SIGSEGV, SIGABRT, SIGFPE, SIGBUS or SIGILL: appends the signal and a
// backtrace to the report file, says on stderr where it is, and lets the
// signal end the process as it would have (exit status, core dump). The file
// is opened here, so the handler itself only writes to an open descriptor
// (async-signal-safe), on its own stack, so a stack overflow is reported too.
bool InstallCrashHandler(const std::filesystem::path& reportFile, std::string& error);

}  // namespace app
