// The driver's commands on time, scenes and the object tree.

#include "app/driver.h"
#include "app/driver_object_watch.h"
#include "app/driver_version.h"
#include "app/game_app.h"
#include "platform/core/engine.h"

#include <cmath>

namespace app {

using Json = nlohmann::json;

namespace {

// Calls itself for each child, so the answer nests as the objects do. "tag" and "children" are
// written only when there is something to say; a reader must take a missing "tag" as "Untagged"
// and missing "children" as none. "activeSelf" is the object's own switch, while "active" also
// depends on its parents.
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

// Well within an int, so the cast of a checked count in `frames` cannot overflow.
constexpr double kMaxFrames = 10'000'000;

}  // namespace

// The handlers capture `this`. That holds because they are stored in handlers_, a member of the
// same driver, and a Driver cannot be copied.
void Driver::RegisterCoreCommands() {
  Register("advance", {"seconds"}, [this](const Json& c) {
    const double seconds = NumberField(c, "seconds");
    if (seconds < 0 || seconds > kMaxWaitSeconds)
      Fail("advance: seconds must be between 0 and 86400", DriverErrorCode::OutOfRange);
    // Time is turned into whole frames, rounded to the nearest. With a step of 1/60 s, for
    // example, 0.5 s would be 30 frames, and anything under half a step runs none.
    const int frames = static_cast<int>(std::llround(seconds / GameApp::kHeadlessStep));
    int run = 0;
    // A quit request ends the loop early, so "frames" can be lower than the time asked for;
    // scripts should read it rather than assume it.
    for (; run < frames && !app_.quitRequested(); ++run) app_.Frame();
    return Json{{"frames", run}};
  });
  Register("frames", {"count"}, [this](const Json& c) {
    const double count = NumberField(c, "count");
    // The comparison with its floor refuses fractions such as 2.5, which the cast below would
    // otherwise cut to 2.
    if (count < 0 || count > kMaxFrames || count != std::floor(count))
      Fail("frames: count must be a whole number from 0 to 10000000", DriverErrorCode::OutOfRange);
    int run = 0;
    for (; run < static_cast<int>(count) && !app_.quitRequested(); ++run) app_.Frame();
    return Json{{"frames", run}};
  });
  Register("until", {"path", "active", "timeout"}, [this](const Json& c) {
    const std::string path = StringField(c, "path");
    const bool active = BoolField(c, "active", true);
    const double timeout = TimeoutField(c, 30.0);
    // One watch serves the whole wait, so it can reuse its search from frame to frame. Waiting for
    // inactive needs an object that exists and is off; a path that matches nothing satisfies
    // neither state and ends in the timeout.
    ObjectWatch watch(app_.engine(), path);
    const int frames =
        RunUntil([&] { return watch.HasState(active); }, timeout, "until " + path + (active ? " active" : " inactive"));
    return Json{{"frames", frames}};
  });
  // Waits until the scene is the active one and has run a whole frame, so
  // its objects have started and take clicks as a player's first tap would.
  Register("until_scene", {"name", "timeout"}, [this](const Json& c) {
    const std::string name = StringField(c, "name");
    const double timeout = TimeoutField(c, 30.0);
    engine::Engine& e = app_.engine();
    // A name missing from the build list could never become active, so it fails at once instead of
    // using up the timeout.
    if (e.scenes.BuildIndexOf(name) < 0) Fail("until_scene: no scene named '" + name + "'", DriverErrorCode::NotFound);
    const int frames = RunUntil(
        [&] {
          // Fetched again on each check, since the active scene can change between frames.
          engine::Scene* s = e.scenes.GetActiveScene();
          return s && s->name() == name && FramesSinceSceneChange() > 0;
        },
        timeout, "until_scene " + name);
    return Json{{"frames", frames}};
  });
  Register("tree", {"path"}, [this](const Json& c) {
    engine::Engine& e = app_.engine();
    // The answer's shape depends on the field: with a path it is one node under "tree", without it
    // a list under "scenes" with the root objects of each scene.
    if (c.contains("path")) {
      const std::string path = StringField(c, "path");
      engine::GameObject* o = e.FindGameObject(path);
      if (!o) Fail("tree: no object '" + path + "'", DriverErrorCode::NotFound);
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
  Register("scene", {}, [this](const Json&) {
    engine::Engine& e = app_.engine();
    Json loaded = Json::array();
    for (engine::Scene* s : e.scenes.LoadedScenes()) loaded.push_back(s->name());
    engine::Scene* active = e.scenes.GetActiveScene();
    // "active" is an empty string when there is no active scene. "frames" is the same count that
    // until_scene waits on.
    return Json{{"active", active ? active->name() : ""}, {"loaded", loaded}, {"frames", FramesSinceSceneChange()}};
  });
  Register("load_scene", {"name", "additive"}, [this](const Json& c) {
    const std::string name = StringField(c, "name");
    const bool additive = BoolField(c, "additive", false);
    engine::Engine& e = app_.engine();
    if (e.scenes.BuildIndexOf(name) < 0) Fail("load_scene: no scene named '" + name + "'", DriverErrorCode::NotFound);
    e.scenes.LoadScene(name, additive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    // Handles the request inside this command instead of leaving it to a later frame. No frame is
    // run here, so a script that needs the scene's objects started should follow with until_scene.
    e.scenes.ProcessLoads();
    return Json::object();
  });
  Register(
      "expect_scene", {"name"},
      [this](const Json& c) {
        const std::string name = StringField(c, "name");
        engine::Scene* s = app_.engine().scenes.GetActiveScene();
        const std::string found = s ? s->name() : "";
        // Carries no code, so the failure takes the FailedExpectation given at the end of this
        // registration. With no active scene the name compared is the empty string.
        if (found != name) Fail("expect_scene: expected '" + name + "', found '" + found + "'");
        return Json::object();
      },
      DriverErrorCode::FailedExpectation);
  Register("time", {}, [this](const Json&) {
    const engine::TimeState& t = app_.engine().time;
    return Json{{"timeScale", t.timeScale}, {"time", t.time}, {"realtime", t.realtimeSinceStartup}, {"frame", t.frameCount}};
  });
  Register("logs", {"level"}, [this](const Json& c) {
    // The filter is a lowest level, not an exact match: "warning" also returns errors, and leaving
    // the field out returns all levels. It compares numbers, so LogLevel has to keep debug,
    // warning and error at 0, 1 and 2.
    int minLevel = 0;
    if (c.contains("level")) {
      const std::string level = StringField(c, "level");
      if (level == "debug") minLevel = 0;
      else if (level == "warning") minLevel = 1;
      else if (level == "error") minLevel = 2;
      else Fail("logs: level must be debug, warning or error", DriverErrorCode::OutOfRange);
    }
    Json lines = Json::array();
    for (const engine::LogLine& l : app_.engine().log.TakeLines())
      if (static_cast<int>(l.level) >= minLevel)
        lines.push_back(Json{{"level", engine::LogLevelName(l.level)}, {"time", l.realtime}, {"text", l.text}});
    return Json{{"lines", lines}};
  });
  Register("version", {}, [this](const Json&) {
    Json commands = Json::array();
    // Read when the command runs, so commands registered later by other areas are included. The
    // map keeps them sorted by name.
    for (const auto& [name, command] : handlers_) commands.push_back(name);
    return Json{{"protocol", kProtocolVersion}, {"build", BuildVersion()}, {"build_type", BuildType()},
                {"commands", commands}};
  });
  Register("quit", {}, [this](const Json&) {
    app_.Quit();
    return Json::object();
  });
}

}  // namespace app
