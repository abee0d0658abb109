#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <map>
#include <string>

namespace app {

class GameApp;

// Thrown by command handlers for a failed command; caught by the driver and
// turned into {"ok":false,"error":...}. It never leaves the driver.
struct CommandError {
  std::string message;
};

// The automation driver: one JSON command in, one JSON answer out.
class Driver {
 public:
  using Json = nlohmann::json;
  using Handler = std::function<Json(const Json& command)>;

  explicit Driver(GameApp& app);

  // Parses and runs one line; the answer always has "ok".
  Json HandleLine(const std::string& line);
  Json Execute(const Json& command);

  void Register(const std::string& name, Handler handler);
  GameApp& app() { return app_; }

  // Field helpers that fail the command with a message naming the field.
  static const Json& Field(const Json& c, const char* name);
  static std::string StringField(const Json& c, const char* name);
  static double NumberField(const Json& c, const char* name, std::optional<double> fallback = std::nullopt);
  static bool BoolField(const Json& c, const char* name, std::optional<bool> fallback = std::nullopt);
  [[noreturn]] static void Fail(std::string message);

  // Runs frames until the condition holds; fails after timeout seconds.
  int RunUntil(const std::function<bool()>& done, double timeoutSeconds, const std::string& what);

 private:
  void RegisterCoreCommands();
  GameApp& app_;
  std::map<std::string, Handler> handlers_;
};

// Commands of the other areas register themselves through these.
void RegisterWorldCommands(Driver& driver);
void RegisterPrefsCommands(Driver& driver);
void RegisterServiceCommands(Driver& driver);
void RegisterAdCommands(Driver& driver);

}  // namespace app
