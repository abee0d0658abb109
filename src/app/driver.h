#pragma once

#include "app/driver_error.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace engine {
class PlatformServices;
}  // namespace engine

namespace app {

class GameApp;

// The automation driver: one JSON command in, one JSON answer out. The
// protocol is written down in docs/driver.md; every command says which
// fields it takes, and a field it does not take fails the command.
class Driver {
 public:
  using Json = nlohmann::json;
  using Handler = std::function<Json(const Json& command)>;

  // Moves on when a command changes meaning or a rule of the protocol changes.
  static constexpr int kProtocolVersion = 2;
  // The longest wait a command may ask for, in seconds of simulated time (a day).
  static constexpr double kMaxWaitSeconds = 24.0 * 3600.0;

  explicit Driver(GameApp& app);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // Parses and runs one line; the answer always has "ok".
  Json HandleLine(const std::string& line);
  Json Execute(const Json& command);

  // `fields`: what the command takes besides "cmd". `failure`: the code of
  // the handler's failures that name none (an expect command's is
  // failed_expectation, the rest cannot_apply).
  void Register(const std::string& name, std::initializer_list<const char*> fields, Handler handler,
                DriverErrorCode failure = DriverErrorCode::CannotApply);
  GameApp& app() { return app_; }

  // Field helpers that fail the command with a message naming the field.
  static const Json& Field(const Json& c, const char* name);
  static std::string StringField(const Json& c, const char* name);
  static double NumberField(const Json& c, const char* name, std::optional<double> fallback = std::nullopt);
  // A number from low to high (both included), else out_of_range.
  static double NumberInRange(const Json& c, const char* name, double low, double high,
                              std::optional<double> fallback = std::nullopt);
  // A wait's timeout: above 0, at most kMaxWaitSeconds.
  static double TimeoutField(const Json& c, double fallback);
  static bool BoolField(const Json& c, const char* name, std::optional<bool> fallback = std::nullopt);
  // The game's platform services, else a failure naming the command.
  static engine::PlatformServices& Services(const std::string& cmd);
  [[noreturn]] static void Fail(std::string message, DriverErrorCode code = DriverErrorCode::Unspecified);

  // Runs frames until the condition holds; fails after timeout seconds.
  int RunUntil(const std::function<bool()>& done, double timeoutSeconds, const std::string& what);
  // Frames since the active scene last changed (0 while its first frame has not run).
  std::uint64_t FramesSinceSceneChange() const;

 private:
  struct Command {
    std::set<std::string, std::less<>> fields;
    Handler handler;
    DriverErrorCode failure;
  };
  // Kept apart from the driver so the engine's listener never reads a gone driver.
  struct SceneChanges {
    std::uint64_t atFrame = 0;
  };
  void RegisterCoreCommands();
  static Json Failure(const std::string& message, DriverErrorCode code);
  GameApp& app_;
  std::map<std::string, Command, std::less<>> handlers_;
  std::shared_ptr<SceneChanges> sceneChanges_;
  std::uint64_t sceneToken_ = 0;
};

// Commands of the other areas register themselves through these.
void RegisterWorldCommands(Driver& driver);
void RegisterPrefsCommands(Driver& driver);
void RegisterServiceCommands(Driver& driver);
void RegisterOutcomeCommands(Driver& driver);
void RegisterAdCommands(Driver& driver);
void RegisterClockCommands(Driver& driver);
void RegisterAudioCommands(Driver& driver);
void RegisterHudCommands(Driver& driver);
void RegisterReportCommands(Driver& driver);

}  // namespace app
