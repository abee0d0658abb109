#include "app/driver.h"

#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/media/camera.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/media/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

#include <cmath>

namespace app {

using Json = nlohmann::json;

namespace {

engine::GameObject& Resolve(Driver& d, const std::string& cmd, const Json& c) {
  const std::string path = Driver::StringField(c, "path");
  engine::GameObject* o = d.app().engine().FindGameObject(path);
  if (!o) Driver::Fail(cmd + " " + path + ": no such object", DriverErrorCode::NotFound);
  return *o;
}

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
Json Color(const glm::vec4& v) { return Json::array({v.r, v.g, v.b, v.a}); }

// The look of a mesh: the material it draws with (its own copy once it has one).
Json MaterialOf(const engine::MeshRenderer& renderer) {
  Json list = Json::array();
  for (const auto& m : renderer.sharedMaterials)
    list.push_back(m ? Json{{"name", m->name}, {"color", Color(m->color)}, {"texture", m->mainTextureName}}
                     : Json(nullptr));
  return list;
}

// How far a camera sees: the clip planes and the per-layer cull distances
// (0: the far plane applies), with the distance each layer is drawn to.
Json CameraOf(const engine::Camera& camera) {
  Json layers = Json::array(), drawnTo = Json::array();
  for (int i = 0; i < engine::Camera::kLayerCount; ++i) {
    layers.push_back(camera.layerCullDistances[static_cast<std::size_t>(i)]);
    drawnTo.push_back(camera.CullDistanceFor(i));
  }
  return Json{{"enabled", camera.enabled()},
              {"fieldOfView", camera.fieldOfView},
              {"nearClipPlane", camera.nearClipPlane},
              {"farClipPlane", camera.farClipPlane},
              {"layerCullDistances", layers},
              {"layerCullSpherical", camera.layerCullSpherical},
              {"cullDistanceForLayer", drawnTo}};
}

// What a player or a test can read off an object: only what it has.
Json Describe(engine::GameObject& o) {
  Json j{{"name", o.name}, {"active", o.activeInHierarchy()}, {"activeSelf", o.activeSelf()}};
  const engine::Transform& t = o.transform();
  j["position"] = Vec(t.position());
  j["rotation"] = Vec(t.eulerAngles());
  j["localRotation"] = Vec(t.localEulerAngles());
  const glm::quat q = t.rotation();
  j["quaternion"] = Json::array({q.x, q.y, q.z, q.w});
  const engine::Text* text = o.GetComponent<engine::Text>();
  if (!text) text = o.GetComponentInChildren<engine::Text>(true);
  if (text) j["text"] = text->PlainText();
  if (const auto* image = o.GetComponent<engine::Image>()) {
    j["fill"] = image->fillAmount();
    j["sprite"] = image->sprite;
    if (const engine::Sprite* picture = image->runtimeSprite.get())
      j["picture"] = Json{{"name", picture->name},
                          {"width", picture->rect().width},
                          {"height", picture->rect().height}};
    j["color"] = Color(image->color);
    j["enabled"] = image->enabled();
  } else if (const auto* graphic = o.GetComponent<engine::Graphic>()) {
    j["color"] = Color(graphic->color);
  }
  if (const auto* sel = o.GetComponent<engine::Selectable>()) j["interactable"] = sel->IsInteractable();
  if (const auto* slider = o.GetComponent<engine::Slider>()) j["value"] = slider->value();
  if (const auto* renderer = o.GetComponent<engine::MeshRenderer>()) {
    const Json materials = MaterialOf(*renderer);
    if (!materials.empty()) j["material"] = materials.front();
    if (materials.size() > 1) j["materials"] = materials;
  }
  if (const auto* camera = o.GetComponent<engine::Camera>()) j["camera"] = CameraOf(*camera);
  return j;
}

// A pointer drag covers at most twice the reference canvas (1920 x 1080).
constexpr double kMaxDragPoints = 3840.0;

// A player cannot touch an app in the background.
void RefuseInBackground(Driver& d, const std::string& cmd) {
  if (d.app().inBackground()) Driver::Fail(cmd + ": the app is in the background; bring it back with {\"cmd\":\"app\",\"state\":\"foreground\"}");
}

// A player's tap lands in a frame's input step, after that frame's Starts.
// A script may press an object that became active since the last frame (the
// old scripts do), but the answer warns: a behaviour that binds its button
// in Start has not done so yet.
void WarnBeforeStart(const engine::GameObject& target, Json& answer) {
  for (const engine::GameObject* o = &target; o; o = o->parent())
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && !c->hasStarted()) {
        answer["warning"] = "'" + o->name + "' became active since the last frame and its " + c->KindName() +
                            " has not started; a player's tap would land after it starts (run a frame first)";
        return;
      }
}

std::string Show(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

void RegisterWorldCommands(Driver& driver) {
  Driver* d = &driver;

  driver.Register("get", {"path"}, [d](const Json& c) { return Describe(Resolve(*d, "get", c)); });

  driver.Register("expect", {"path", "active", "text", "fill", "interactable", "sprite", "value"}, [d](const Json& c) {
    engine::GameObject& o = Resolve(*d, "expect", c);
    const Json found = Describe(o);
    const std::string path = Driver::StringField(c, "path");
    for (const char* field : {"active", "text", "fill", "interactable", "sprite", "value"}) {
      if (!c.contains(field)) continue;
      const Json& want = c[field];
      // Every field read here is a plain value; a list or an object from the
      // command is refused, never compared or printed deeply.
      if (want.is_structured())
        Driver::Fail("expect " + path + ": " + field + " must be a plain value, not a list or object", DriverErrorCode::BadType);
      auto it = found.find(field);
      if (it == found.end()) Driver::Fail("expect " + path + ": " + field + " expected " + Show(want) + ", the object has none");
      bool same = it->is_number() && want.is_number() ? std::fabs(it->get<double>() - want.get<double>()) < 1e-4
                                                       : !it->is_structured() && *it == want;
      if (!same) Driver::Fail("expect " + path + ": " + field + " expected " + Show(want) + ", found " + Show(*it));
    }
    return Json::object();
  }, DriverErrorCode::FailedExpectation);

  driver.Register("click", {"path"}, [d](const Json& c) {
    engine::GameObject& o = Resolve(*d, "click", c);
    RefuseInBackground(*d, "click");
    Json answer = Json::object();
    WarnBeforeStart(o, answer);
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) Driver::Fail("click: the game has no event system");
    const engine::ClickResult r = events->Click(o);
    if (!r) Driver::Fail("click " + Driver::StringField(c, "path") + ": " + r.error);
    return answer;
  });

  driver.Register("drag", {"path", "dx", "dy", "frames"}, [d](const Json& c) {
    engine::GameObject& o = Resolve(*d, "drag", c);
    const double dx = Driver::NumberInRange(c, "dx", -kMaxDragPoints, kMaxDragPoints);
    const double dy = Driver::NumberInRange(c, "dy", -kMaxDragPoints, kMaxDragPoints);
    const double frames = Driver::NumberField(c, "frames", 10.0);
    if (frames < 1 || frames > 6000 || frames != std::floor(frames))
      Driver::Fail("drag: frames must be a whole number from 1 to 6000", DriverErrorCode::OutOfRange);
    RefuseInBackground(*d, "drag");
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) Driver::Fail("drag: the game has no event system");
    const engine::ClickResult r = events->Drag(o, static_cast<float>(dx), static_cast<float>(dy), static_cast<int>(frames));
    if (!r) Driver::Fail("drag " + Driver::StringField(c, "path") + ": " + r.error);
    for (int i = 0; i < r.frames; ++i) d->app().Frame();
    return Json{{"frames", r.frames}};
  });
}

}  // namespace app
