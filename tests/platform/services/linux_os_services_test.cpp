/*
 * Checks how requests to the desktop are validated, recorded and answered. Links and settings
 * requests are kept in a list that says whether each was accepted and whether a program was
 * started, while permission requests wait for Pump before a callback runs. Environment variables
 * are changed per test to take away the desktop or to set up a search path. The log is redirected
 * to the fixture for the length of each test.
 */
#include "platform/services/linux_os_services.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Sets or clears an environment variable for one test and restores it after.
class ScopedEnv {
 public:
  // A null value clears the variable. Only the pointer to the name is kept, so the name has to
  // outlive this object, as a string literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, because setenv and unsetenv may invalidate the text that getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist, which differs from one that existed with
    // empty text; the first is removed again and the second put back.
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class LinuxOsServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log.echo = false;
    Log::Current() = &log;
  }
  // Runs before the fixture's members are destroyed, so the shared pointer never refers to a dead
  // log.
  void TearDown() override { Log::Current() = nullptr; }

  Log log;
  LinuxOsServices os;
};

struct UrlCase {
  const char* url;
  bool openable;
};

class UrlValidation : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlValidation, OnlyWellFormedWebLinksAreOpenable) {
  EXPECT_EQ(LinuxOsServices::IsOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

// The scheme must be http or https at the very start, in either case, and must be followed by a
// host. Spaces and control characters such as a newline or DEL (0x7f) are refused anywhere in the
// link.
INSTANTIATE_TEST_SUITE_P(Cases, UrlValidation,
                         ::testing::Values(UrlCase{"http://example.com", true},
                                           UrlCase{"https://example.com/store?id=a.b&x=1#top", true},
                                           UrlCase{"HTTPS://Example.com/", true},
                                           UrlCase{"file:///etc/passwd", false},
                                           UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"http://x y", false},
                                           UrlCase{"", false},
                                           UrlCase{"https://example.com/\nrm", false},
                                           UrlCase{"https://example.com/\x7f", false},
                                           UrlCase{"http://", false},
                                           UrlCase{"https:///path", false},
                                           UrlCase{"-https://example.com", false},
                                           UrlCase{"ftp://example.com", false}));

TEST_F(LinuxOsServicesTest, RequestsAreRecordedAndOnlyLoggedWithoutADesktop) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  os.SetLaunchEnabled(true);  // no desktop, so still nothing starts

  // True means the request was accepted, not that anything was started; the launched flag checked
  // below stays false.
  EXPECT_TRUE(os.OpenURL("https://example.com/page"));
  EXPECT_FALSE(os.OpenURL("javascript:alert(1)"));
  EXPECT_TRUE(os.OpenWifiSettings());

  const auto& requests = os.Requests();
  // The refused link is recorded as well, so three calls give three entries.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].kind, OsRequest::Kind::OpenUrl);
  EXPECT_EQ(requests[0].target, "https://example.com/page");
  EXPECT_TRUE(requests[0].accepted);
  EXPECT_FALSE(requests[1].accepted);
  EXPECT_EQ(requests[2].kind, OsRequest::Kind::OpenWifiSettings);
  for (const OsRequest& r : requests) EXPECT_FALSE(r.launched);
}

struct PermissionCase {
  PermissionAnswer answer;
  const char* callbackRun;
  bool grantedAfter;
};

class PermissionAnswers : public LinuxOsServicesTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionAnswers, RunTheMatchingCallbackOnPump) {
  const std::string name = "notifications";
  std::vector<std::string> calls;
  // Builds a callback that notes its own label and the permission it was given, such as
  // "granted:notifications". The label is copied into the callback, while the list is shared by
  // reference.
  const auto recorder = [&calls](const char* which) {
    return [&calls, which](const std::string& permission) { calls.push_back(std::string(which) + ":" + permission); };
  };
  os.SetPermissionAnswer(GetParam().answer);
  os.RequestUserPermission(name, {recorder("granted"), recorder("denied"), recorder("dontAsk")});
  EXPECT_TRUE(calls.empty());
  // Holds for the Granted case too, as the permission changes only when Pump delivers the answer.
  EXPECT_FALSE(os.HasUserAuthorizedPermission(name));

  os.Pump();
  // Comparing the whole list also proves that neither of the other two callbacks ran.
  EXPECT_EQ(calls, std::vector<std::string>{std::string(GetParam().callbackRun) + ":" + name});
  EXPECT_EQ(os.HasUserAuthorizedPermission(name), GetParam().grantedAfter);
  EXPECT_EQ(os.PermissionRequests(), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(Cases, PermissionAnswers,
                         ::testing::Values(PermissionCase{PermissionAnswer::Granted, "granted", true},
                                           PermissionCase{PermissionAnswer::Denied, "denied", false},
                                           PermissionCase{PermissionAnswer::DeniedAndDontAskAgain, "dontAsk",
                                                          false}));

TEST_F(LinuxOsServicesTest, AnAlreadyGrantedPermissionIsGrantedAgainWhateverTheAnswer) {
  os.SetPermissionGranted("camera", true);
  os.SetPermissionAnswer(PermissionAnswer::Denied);
  bool granted = false;
  // The other two callbacks are left empty. If the configured Denied answer were used, granted
  // would stay false.
  os.RequestUserPermission("camera", {[&](const std::string&) { granted = true; }, {}, {}});
  os.Pump();
  EXPECT_TRUE(granted);

  os.SetPermissionGranted("camera", false);
  EXPECT_FALSE(os.HasUserAuthorizedPermission("camera"));
}

TEST_F(LinuxOsServicesTest, FindOnPathNeedsAnExecutableFileInAnAbsoluteEntry) {
  // A writable array is needed because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/os-path-test-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  // Each temporary stream closes its file at the end of its statement, so the content is on disk
  // before the mode is changed. Only tool gets the execute permission.
  std::ofstream(dir / "tool") << "#!/bin/sh\n";
  std::ofstream(dir / "plain") << "data\n";
  ::chmod((dir / "tool").c_str(), 0700);

  {
    // The relative entry comes first and has to be passed over. The temporary string lives until
    // this declaration is complete, and setenv makes its own copy. The block ends before the
    // folder is deleted, so PATH does not keep pointing to it.
    ScopedEnv path("PATH", (std::string("relative:") + dir.string()).c_str());
    EXPECT_EQ(LinuxOsServices::FindOnPath("tool"), (dir / "tool").string());
    EXPECT_EQ(LinuxOsServices::FindOnPath("plain"), "");
    EXPECT_EQ(LinuxOsServices::FindOnPath("missing"), "");
    // This file exists and is executable, but a name with a slash is not looked up.
    EXPECT_EQ(LinuxOsServices::FindOnPath(dir.string() + "/tool"), "");
  }
  std::filesystem::remove_all(dir);
}

TEST_F(LinuxOsServicesTest, QuitIsAFlag) {
  EXPECT_FALSE(os.QuitRequested());
  // Only sets the flag; the process keeps running, or the next line would not be reached.
  os.RequestQuit();
  EXPECT_TRUE(os.QuitRequested());
}

}  // namespace
}  // namespace engine
