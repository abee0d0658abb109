#include "app/driver.h"

#include "app/driver_drive_commands.h"
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/core/outside_json.h"

#include <cmath>

namespace app {

using Json = nlohmann::json;

Driver::Driver(GameApp& app) : app_(app) {
  RegisterCoreCommands();
  RegisterWorldCommands(*this);
  RegisterPrefsCommands(*this);
  RegisterServiceCommands(*this);
  RegisterAdCommands(*this);
  RegisterDriveCommands(*this);
}

void Driver::Register(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }

void Driver::Fail(std::string message) { throw CommandError{std::move(message)}; }

const Json& Driver::Field(const Json& c, const char* name) {
  auto it = c.find(name);
  if (it == c.end()) Fail(c.value("cmd", std::string("command")) + ": missing field '" + name + "'");
  return *it;
}

std::string Driver::StringField(const Json& c, const char* name) {
  const Json& v = Field(c, name);
  if (!v.is_string()) Fail(c.value("cmd", std::string("command")) + ": field '" + name + "' must be a string");
  return v.get<std::string>();
}

double Driver::NumberField(const Json& c, const char* name, std::optional<double> fallback) {
  auto it = c.find(name);
  if (it == c.end() && fallback) return *fallback;
  const Json& v = Field(c, name);
  if (!v.is_number() || !std::isfinite(v.get<double>()))
    Fail(c.value("cmd", std::string("command")) + ": field '" + name + "' must be a number");
  return v.get<double>();
}

bool Driver::BoolField(const Json& c, const char* name, std::optional<bool> fallback) {
  auto it = c.find(name);
  if (it == c.end() && fallback) return *fallback;
  const Json& v = Field(c, name);
  if (!v.is_boolean()) Fail(c.value("cmd", std::string("command")) + ": field '" + name + "' must be true or false");
  return v.get<bool>();
}

Json Driver::HandleLine(const std::string& line) {
  // The shared limits of outside JSON: a NUL byte, deep nesting or a number
  // beyond a double's range fail the line instead of the game.
  engine::OutsideJson parsed = engine::ParseOutsideJson(line);
  if (!parsed.value) return Json{{"ok", false}, {"error", "bad command line: not JSON (" + parsed.error + ")"}};
  return Execute(*parsed.value);
}

Json Driver::Execute(const Json& command) {
  if (!command.is_object()) return Json{{"ok", false}, {"error", "bad command: not a JSON object"}};
  auto cmd = command.find("cmd");
  if (cmd == command.end() || !cmd->is_string())
    return Json{{"ok", false}, {"error", "bad command: missing \"cmd\" text"}};
  const std::string name = cmd->get<std::string>();
  auto handler = handlers_.find(name);
  if (handler == handlers_.end()) return Json{{"ok", false}, {"error", "unknown command '" + name + "'"}};
  try {
    Json answer = handler->second(command);
    if (!answer.is_object()) answer = Json::object();
    answer["ok"] = true;
    return answer;
  } catch (const CommandError& e) {
    return Json{{"ok", false}, {"error", e.message}};
  } catch (const std::exception& e) {
    return Json{{"ok", false}, {"error", name + ": " + e.what()}};
  }
}

int Driver::RunUntil(const std::function<bool()>& done, double timeoutSeconds, const std::string& what) {
  const int limit = static_cast<int>(std::ceil(timeoutSeconds / GameApp::kHeadlessStep));
  int frames = 0;
  while (!done()) {
    if (frames >= limit || app_.quitRequested()) Fail(what + ": timed out after " + std::to_string(timeoutSeconds) + " s");
    app_.Frame();
    ++frames;
  }
  return frames;
}

namespace {

Json TreeOf(const engine::GameObject& o) {
  Json kinds = Json::array();
  for (const auto& c : o.components()) kinds.push_back(c->KindName());
  Json node{{"name", o.name}, {"active", o.activeInHierarchy()}, {"activeSelf", o.activeSelf()}, {"components", kinds}};
  if (o.tag != "Untagged") node["tag"] = o.tag;
  if (o.childCount() > 0) {
    Json children = Json::array();
    for (const auto& c : o.children()) children.push_back(TreeOf(*c));
    node["children"] = children;
  }
  return node;
}

}  // namespace

void Driver::RegisterCoreCommands() {
  Register("advance", [this](const Json& c) {
    const double seconds = NumberField(c, "seconds");
    if (seconds < 0 || seconds > 24 * 3600) Fail("advance: seconds must be between 0 and 86400");
    const int frames = static_cast<int>(std::llround(seconds / GameApp::kHeadlessStep));
    int run = 0;
    for (; run < frames && !app_.quitRequested(); ++run) app_.Frame();
    return Json{{"frames", run}};
  });
  Register("frames", [this](const Json& c) {
    const double count = NumberField(c, "count");
    if (count < 0 || count > 10'000'000 || count != std::floor(count)) Fail("frames: count must be a whole number from 0");
    int run = 0;
    for (; run < static_cast<int>(count) && !app_.quitRequested(); ++run) app_.Frame();
    return Json{{"frames", run}};
  });
  Register("until", [this](const Json& c) {
    const std::string path = StringField(c, "path");
    const bool active = BoolField(c, "active", true);
    const double timeout = NumberField(c, "timeout", 30.0);
    engine::Engine& e = app_.engine();
    const int frames = RunUntil(
        [&] {
          engine::GameObject* o = e.FindGameObject(path, true);
          if (o && o->activeInHierarchy() != active) {
            // A name can match several objects; prefer one in the wanted state.
            if (path.find('/') == std::string::npos && active) o = e.FindGameObject(path, false);
          }
          return o && o->activeInHierarchy() == active;
        },
        timeout, "until " + path + (active ? " active" : " inactive"));
    return Json{{"frames", frames}};
  });
  Register("until_scene", [this](const Json& c) {
    const std::string name = StringField(c, "name");
    const double timeout = NumberField(c, "timeout", 30.0);
    engine::Engine& e = app_.engine();
    const int frames = RunUntil(
        [&] {
          engine::Scene* s = e.scenes.GetActiveScene();
          return s && s->name() == name;
        },
        timeout, "until_scene " + name);
    return Json{{"frames", frames}};
  });
  Register("tree", [this](const Json& c) {
    engine::Engine& e = app_.engine();
    if (c.contains("path")) {
      const std::string path = StringField(c, "path");
      engine::GameObject* o = e.FindGameObject(path);
      if (!o) Fail("tree: no object '" + path + "'");
      return Json{{"tree", TreeOf(*o)}};
    }
    Json scenes = Json::array();
    for (engine::Scene* s : e.scenes.AllScenes()) {
      Json roots = Json::array();
      for (const auto& r : s->rootObjects()) roots.push_back(TreeOf(*r));
      scenes.push_back(Json{{"scene", s->name()}, {"roots", roots}});
    }
    return Json{{"scenes", scenes}};
  });
  Register("scene", [this](const Json&) {
    engine::Engine& e = app_.engine();
    Json loaded = Json::array();
    for (engine::Scene* s : e.scenes.LoadedScenes()) loaded.push_back(s->name());
    engine::Scene* active = e.scenes.GetActiveScene();
    return Json{{"active", active ? active->name() : ""}, {"loaded", loaded}};
  });
  Register("load_scene", [this](const Json& c) {
    const std::string name = StringField(c, "name");
    const bool additive = BoolField(c, "additive", false);
    engine::Engine& e = app_.engine();
    if (e.scenes.BuildIndexOf(name) < 0) Fail("load_scene: no scene named '" + name + "'");
    e.scenes.LoadScene(name, additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    e.scenes.ProcessLoads();
    return Json::object();
  });
  Register("expect_scene", [this](const Json& c) {
    const std::string name = StringField(c, "name");
    engine::Scene* s = app_.engine().scenes.GetActiveScene();
    const std::string found = s ? s->name() : "";
    if (found != name) Fail("expect_scene: expected '" + name + "', found '" + found + "'");
    return Json::object();
  });
  Register("time", [this](const Json&) {
    const engine::TimeState& t = app_.engine().time;
    return Json{{"timeScale", t.timeScale}, {"time", t.time}, {"realtime", t.realtimeSinceStartup}, {"frame", t.frameCount}};
  });
  Register("logs", [this](const Json& c) {
    int minLevel = 0;
    if (c.contains("level")) {
      const std::string level = StringField(c, "level");
      if (level == "debug") minLevel = 0;
      else if (level == "warning") minLevel = 1;
      else if (level == "error") minLevel = 2;
      else Fail("logs: level must be debug, warning or error");
    }
    Json lines = Json::array();
    for (const engine::LogLine& l : app_.engine().log.TakeLines())
      if (static_cast<int>(l.level) >= minLevel)
        lines.push_back(Json{{"level", engine::LogLevelName(l.level)}, {"time", l.realtime}, {"text", l.text}});
    return Json{{"lines", lines}};
  });
  Register("quit", [this](const Json&) {
    app_.Quit();
    return Json::object();
  });
}

}  // namespace app
