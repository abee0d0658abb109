/*
 * Writes a crash report from inside a signal handler, using only what was prepared beforehand.
 * InstallCrashHandler opens the report, copies its path into a static buffer, sets up a separate
 * stack and registers OnCrash for each signal in kSignals. OnCrash then reads those globals,
 * writes to the report and stderr through Put and PutNumber, and raises the signal again. The
 * preparation has to come first, since a crashed process may have a broken heap or no stack left.
 */
#include "app/crash_handler.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace app {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};
constexpr std::size_t kAltStackBytes = 64 * 1024;

// -1 means no report is open; OnCrash then writes to stderr alone.
int reportFd = -1;
char reportPath[4096];
alignas(16) char altStack[kAltStackBytes];

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (aborted)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    default: return "a fatal signal";
  }
}

// write may take only part of the text, so the loop goes on from where it stopped. An error or a
// zero result ends it, as a crashing process has nobody to report the failure to.
void Put(int fd, const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t wrote = ::write(fd, text, left);
    if (wrote <= 0) return;
    text += wrote;
    left -= static_cast<std::size_t>(wrote);
  }
}

// Decimal digits without the formatting functions, which are not safe here.
void PutNumber(int fd, long long value) {
  char digits[24];
  int n = 0;
  const bool negative = value < 0;
  // Negating in unsigned arithmetic also works for the lowest long long, whose positive value does
  // not fit the signed type.
  unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  // Digits come out last first: -42 fills `digits` with "24-", which the copy below turns into
  // "-42". The limit of 22 digits leaves room for the sign and the closing zero in 24 bytes.
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0 && n < 22);
  if (negative) digits[n++] = '-';
  char out[24];
  for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  out[n] = '\0';
  Put(fd, out);
}

void OnCrash(int signal) {
  const int saved = errno;
  if (reportFd >= 0) {
    Put(reportFd, "\n=== busgame crashed: ");
    Put(reportFd, SignalName(signal));
    Put(reportFd, " at unix time ");
    PutNumber(reportFd, static_cast<long long>(std::time(nullptr)));
    Put(reportFd, ", process ");
    PutNumber(reportFd, static_cast<long long>(::getpid()));
    Put(reportFd, "\nbacktrace:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, reportFd);
    ::fsync(reportFd);
  }
  Put(STDERR_FILENO, "busgame: crashed with ");
  Put(STDERR_FILENO, SignalName(signal));
  if (reportFd >= 0) {
    Put(STDERR_FILENO, "; the report is in ");
    Put(STDERR_FILENO, reportPath);
  }
  Put(STDERR_FILENO, "\n");
  errno = saved;
  // The handler was reset on entry: the signal, raised again, ends the
  // process with its usual status once this returns.
  ::raise(signal);
}

}  // namespace

// Both failures return before any global or handler is changed, so an earlier installation stays
// in force.
bool InstallCrashHandler(const std::filesystem::path& reportFile, std::string& error) {
  const std::string path = reportFile.string();
  if (path.size() >= sizeof reportPath) {
    error = "the crash report path is too long";
    return false;
  }
  // O_APPEND keeps earlier reports in the file, and mode 0600 lets only the owner read a newly
  // created one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open the crash report " + path + ": " + std::strerror(errno);
    return false;
  }
  // A repeated call swaps reports: the old descriptor is closed only after the new file has
  // opened.
  if (reportFd >= 0) ::close(reportFd);
  reportFd = fd;
  std::memcpy(reportPath, path.c_str(), path.size() + 1);
  // The first backtrace loads the unwinder, which allocates: do it now.
  void* warmUp[4];
  ::backtrace(warmUp, 4);

  stack_t stack {};
  stack.ss_sp = altStack;
  stack.ss_size = sizeof altStack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnCrash;
  // SA_RESETHAND restores the default action on entry, without which the raise in OnCrash would
  // call the handler again. SA_ONSTACK selects the stack set above, needed when the normal one has
  // overflowed.
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) ::sigaction(signal, &action, nullptr);
  return true;
}

}  // namespace app
