/*
 * Runs JSON commands against the game and answers each with a JSON object. The constructor fills a
 * table of handlers by name; HandleLine parses a line and Execute looks the command up, checks its
 * fields and calls the handler. Handlers read their arguments through the Field helpers, which
 * throw CommandError by way of Fail, and Execute turns that into a failure answer. RunUntil lets a
 * handler step the game until a condition holds.
 */
#include "app/driver.h"

#include "app/driver_drive_commands.h"
#include "app/driver_traffic_commands.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/core/outside_json.h"

#include <cmath>
#include <sstream>

namespace app {

using Json = nlohmann::json;

namespace {

// Used to open error messages, so it must cope with a command that has no usable name itself.
std::string CommandName(const Json& c) {
  auto it = c.find("cmd");
  return it != c.end() && it->is_string() ? it->get<std::string>() : std::string("command");
}

// A stream drops trailing zeros, so a limit of 30.0 reads "30" in a message, where std::to_string
// would give "30.000000".
std::string NumberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

Driver::Driver(GameApp& app) : app_(app), sceneChanges_(std::make_shared<SceneChanges>()) {
  engine::Engine& e = app_.engine();
  // The scene GameApp loaded has not run a frame yet.
  sceneChanges_->atFrame = e.time.frameCount;
  // The callback shares ownership of the small record instead of pointing at the Driver. The
  // destructor still removes it by its token, which needs the app to outlive the Driver.
  sceneToken_ = e.scenes.activeSceneChanged.Add(
      [changes = sceneChanges_, &e](engine::Scene*, engine::Scene*) { changes->atFrame = e.time.frameCount; });
  RegisterCoreCommands();
  RegisterWorldCommands(*this);
  RegisterPrefsCommands(*this);
  RegisterServiceCommands(*this);
  RegisterOutcomeCommands(*this);
  RegisterAdCommands(*this);
  RegisterDriveCommands(*this);
  RegisterClockCommands(*this);
  RegisterAudioCommands(*this);
  RegisterHudCommands(*this);
  RegisterTrafficCommands(*this);
  RegisterReportCommands(*this);
}

Driver::~Driver() { app_.engine().scenes.activeSceneChanged.Remove(sceneToken_); }

// `fields` lists every field the command accepts besides "cmd"; Execute refuses others. `failure`
// is the code used when the handler fails without naming one. Registering a name again replaces
// the earlier command.
void Driver::Register(const std::string& name, std::initializer_list<const char*> fields, Handler handler,
                      DriverErrorCode failure) {
  Command command{{}, std::move(handler), failure};
  for (const char* f : fields) command.fields.insert(f);
  handlers_[name] = std::move(command);
}

void Driver::Fail(std::string message, DriverErrorCode code) { throw CommandError{std::move(message), code}; }

// The reference points into `c`, so it is good only as long as the command object lives.
const Json& Driver::Field(const Json& c, const char* name) {
  auto it = c.find(name);
  if (it == c.end()) Fail(CommandName(c) + ": missing field '" + name + "'", DriverErrorCode::MissingField);
  return *it;
}

std::string Driver::StringField(const Json& c, const char* name) {
  const Json& v = Field(c, name);
  if (!v.is_string()) Fail(CommandName(c) + ": field '" + name + "' must be a string", DriverErrorCode::BadType);
  return v.get<std::string>();
}

// The fallback stands in only for an absent field. One that is present but null or text is still
// an error, so a mistyped value is not quietly replaced.
double Driver::NumberField(const Json& c, const char* name, std::optional<double> fallback) {
  auto it = c.find(name);
  if (it == c.end() && fallback) return *fallback;
  const Json& v = Field(c, name);
  if (!v.is_number()) Fail(CommandName(c) + ": field '" + name + "' must be a number", DriverErrorCode::BadType);
  if (!std::isfinite(v.get<double>()))
    Fail(CommandName(c) + ": field '" + name + "' must be a finite number", DriverErrorCode::OutOfRange);
  return v.get<double>();
}

double Driver::NumberInRange(const Json& c, const char* name, double low, double high, std::optional<double> fallback) {
  const double v = NumberField(c, name, fallback);
  // Written as a negation so that a NaN fails too; the fallback, which NumberField does not check,
  // goes through the same test.
  if (!(v >= low && v <= high))
    Fail(CommandName(c) + ": field '" + name + "' must be between " + NumberText(low) + " and " + NumberText(high),
         DriverErrorCode::OutOfRange);
  return v;
}

// Zero is refused, and the upper bound keeps one command from holding the game for an unlimited
// time.
double Driver::TimeoutField(const Json& c, double fallback) {
  const double v = NumberField(c, "timeout", fallback);
  if (!(v > 0.0 && v <= kMaxWaitSeconds))
    Fail(CommandName(c) + ": field 'timeout' must be above 0 and at most " + NumberText(kMaxWaitSeconds) + " s",
         DriverErrorCode::OutOfRange);
  return v;
}

bool Driver::BoolField(const Json& c, const char* name, std::optional<bool> fallback) {
  auto it = c.find(name);
  if (it == c.end() && fallback) return *fallback;
  const Json& v = Field(c, name);
  if (!v.is_boolean())
    Fail(CommandName(c) + ": field '" + name + "' must be true or false", DriverErrorCode::BadType);
  return v.get<bool>();
}

Json Driver::Failure(const std::string& message, DriverErrorCode code) {
  return Json{{"ok", false}, {"error", message}, {"code", DriverErrorCodeName(code)}};
}

Json Driver::HandleLine(const std::string& line) {
  // The shared limits of outside JSON: a NUL byte, deep nesting or a number
  // beyond a double's range fail the line instead of the game.
  engine::OutsideJson parsed = engine::ParseOutsideJson(line);
  if (!parsed.value) return Failure("bad command line: not JSON (" + parsed.error + ")", DriverErrorCode::BadJson);
  return Execute(*parsed.value);
}

// Everything is checked before the handler runs, so a command with a wrong name or field changes
// nothing in the game.
Json Driver::Execute(const Json& command) {
  if (!command.is_object()) return Failure("bad command: not a JSON object", DriverErrorCode::BadCommand);
  auto cmd = command.find("cmd");
  if (cmd == command.end() || !cmd->is_string())
    return Failure("bad command: missing \"cmd\" text", DriverErrorCode::BadCommand);
  const std::string name = cmd->get<std::string>();
  auto handler = handlers_.find(name);
  if (handler == handlers_.end()) return Failure("unknown command '" + name + "'", DriverErrorCode::UnknownCommand);
  const Command& spec = handler->second;
  // A misspelt optional field would otherwise be ignored and its default used unnoticed. The
  // answer names the field and lists those the command takes.
  for (auto it = command.begin(); it != command.end(); ++it)
    if (it.key() != "cmd" && !spec.fields.contains(it.key())) {
      std::string takes;
      for (const std::string& f : spec.fields) takes += (takes.empty() ? "" : ", ") + f;
      return Failure(name + ": unknown field '" + it.key() + "' (takes " + (takes.empty() ? "none" : takes) + ")",
                     DriverErrorCode::UnknownField);
    }
  try {
    Json answer = spec.handler(command);
    // A handler with nothing to tell may return null: the answer becomes {"ok": true}. Since "ok"
    // is set last, a handler cannot override it.
    if (!answer.is_object()) answer = Json::object();
    answer["ok"] = true;
    return answer;
  } catch (const CommandError& e) {
    // A specific code from the field helpers is kept; Unspecified gives way to the one the command
    // was registered with.
    return Failure(e.message, e.code == DriverErrorCode::Unspecified ? spec.failure : e.code);
  } catch (const std::exception& e) {
    return Failure(name + ": " + e.what(), DriverErrorCode::CannotApply);
  }
}

// Returns the number of frames run, 0 if the condition already held. It is tested again after the
// last allowed frame, before the timeout is raised. Time is counted in game steps, not on a clock,
// and rounded up: 1 s at a step of 0.3 s would allow 4 frames. A quit request ends the wait with
// the same error.
int Driver::RunUntil(const std::function<bool()>& done, double timeoutSeconds, const std::string& what) {
  const auto limit = static_cast<long long>(std::ceil(timeoutSeconds / GameApp::kHeadlessStep));
  int frames = 0;
  while (!done()) {
    if (frames >= limit || app_.quitRequested())
      Fail(what + ": timed out after " + NumberText(timeoutSeconds) + " s", DriverErrorCode::Timeout);
    app_.Frame();
    ++frames;
  }
  return frames;
}

std::uint64_t Driver::FramesSinceSceneChange() const {
  const std::uint64_t now = app_.engine().time.frameCount;
  // The counters are unsigned, so the comparison guards against wrapping. A change at frame 100
  // gives 3 at frame 103 and 0 at frame 100.
  return now > sceneChanges_->atFrame ? now - sceneChanges_->atFrame : 0;
}

}  // namespace app
