#include "app/crash_handler.h"
#include "../support/scoped_temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app {
namespace {

namespace fs = std::filesystem;

using test_support::ReadText;

class CrashHandlerTest : public ::testing::TestWithParam<int> {};

// A child process installs the handler and dies of the signal; the report
// must name the signal and hold a backtrace, stderr must say where it is, and
// the child must still end by that signal.
TEST_P(CrashHandlerTest, TheChildWritesItsReportAndDiesOfTheSignal) {
  const int signal = GetParam();
  const test_support::ScopedTempDir temp("crash");
  const fs::path report = temp.path() / "crash.log";
  const fs::path errors = temp.path() / "stderr.txt";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDERR_FILENO);
    std::string error;
    if (!InstallCrashHandler(report, error)) ::_exit(10);
    if (signal == SIGSEGV) {
      // A real fault, not only a raised signal: a page that may not be
      // touched (not a null pointer, which the sanitizer build reports itself).
      void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      *static_cast<volatile int*>(page) = 1;
    }
    ::raise(signal);
    ::_exit(11);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  EXPECT_EQ(WTERMSIG(status), signal);

  const std::string text = ReadText(report);
  EXPECT_NE(text.find("busgame crashed: " + std::string(signal == SIGSEGV ? "SIGSEGV" : "SIGABRT")), std::string::npos)
      << text;
  EXPECT_NE(text.find("backtrace:\n"), std::string::npos) << text;
  EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 4) << "some frames: " << text;
  EXPECT_NE(ReadText(errors).find("the report is in " + report.string()), std::string::npos) << ReadText(errors);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashHandlerTest, ::testing::Values(SIGSEGV, SIGABRT));

}  // namespace
}  // namespace app
