/*
 * Registers the commands that look at scene objects and act on them as a player would. Each one
 * finds its object by `path` through Resolve. `get` answers what Describe reads off it, and
 * `expect` compares fields of that same description, so a value shown by `get` can be used as the
 * wanted one. `click` and `drag` go through the current EventSystem, and a failure it reports
 * becomes the command's error.
 */
#include "app/driver.h"

#include "app/game_app.h"
#include "platform/core/engine.h"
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

// The object is searched for anew by each command, and the reference is meant for that command
// only: a scene change or a destroyed object would leave a kept one dangling.
engine::GameObject& Resolve(Driver& d, const std::string& cmd, const Json& c) {
  const std::string path = Driver::StringField(c, "path");
  engine::GameObject* o = d.app().engine().FindGameObject(path);
  if (!o) Driver::Fail(cmd + " " + path + ": no such object");
  return *o;
}

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
Json Color(const glm::vec4& v) { return Json::array({v.r, v.g, v.b, v.a}); }

// What a player or a test can read off an object: only what it has.
Json Describe(engine::GameObject& o) {
  // The two differ for an object that is itself switched on under a parent that is off: `active`
  // is false, `activeSelf` true.
  Json j{{"name", o.name}, {"active", o.activeInHierarchy()}, {"activeSelf", o.activeSelf()}};
  j["position"] = Vec(o.transform().position());
  const engine::Text* text = o.GetComponent<engine::Text>();
  // The object's own text goes first; failing that, one found among its children is used, so a
  // button answers its label.
  if (!text) text = o.GetComponentInChildren<engine::Text>(true);
  if (text) j["text"] = text->PlainText();
  // Image is tried before the general Graphic because it has more to tell; another graphic answers
  // its color alone.
  if (const auto* image = o.GetComponent<engine::Image>()) {
    j["fill"] = image->fillAmount();
    j["sprite"] = image->sprite;
    // `picture` is answered only while a runtime sprite is set, so its absence tells that there is
    // none.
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
  return j;
}

// Texts are shown without the quotes and escapes that dump() would add.
std::string Show(const Json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

}  // namespace

void RegisterWorldCommands(Driver& driver) {
  // The lambdas keep this pointer, so the driver must outlive the commands registered with it.
  Driver* d = &driver;

  driver.Register("get", [d](const Json& c) { return Describe(Resolve(*d, "get", c)); });

  driver.Register("expect", [d](const Json& c) {
    engine::GameObject& o = Resolve(*d, "expect", c);
    // Taken once, so the fields of one command are all compared with the same moment.
    const Json found = Describe(o);
    const std::string path = Driver::StringField(c, "path");
    // Checked in this order, and the first mismatch ends the command. `position` and `color` are
    // not among them, being lists.
    for (const char* field : {"active", "text", "fill", "interactable", "sprite", "value"}) {
      if (!c.contains(field)) continue;
      const Json& want = c[field];
      // Every field read here is a plain value; a list or an object from the
      // command is refused, never compared or printed deeply.
      if (want.is_structured()) Driver::Fail("expect " + path + ": " + field + " must be a plain value, not a list or object");
      auto it = found.find(field);
      if (it == found.end()) Driver::Fail("expect " + path + ": " + field + " expected " + Show(want) + ", the object has none");
      // Numbers may differ by just under 0.0001, so a float fill of 0.3, which reads as
      // 0.30000001, matches 0.3. Other values must be equal in type too: the text "5" does not
      // match 5.
      bool same = it->is_number() && want.is_number() ? std::fabs(it->get<double>() - want.get<double>()) < 1e-4
                                                       : !it->is_structured() && *it == want;
      if (!same) Driver::Fail("expect " + path + ": " + field + " expected " + Show(want) + ", found " + Show(*it));
    }
    return Json::object();
  });

  driver.Register("click", [d](const Json& c) {
    engine::GameObject& o = Resolve(*d, "click", c);
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) Driver::Fail("click: the game has no event system");
    // A false result means the click was not carried out, and `error` holds the reason.
    const engine::ClickResult r = events->Click(o);
    if (!r) Driver::Fail("click " + Driver::StringField(c, "path") + ": " + r.error);
    return Json::object();
  });

  driver.Register("drag", [d](const Json& c) {
    engine::GameObject& o = Resolve(*d, "drag", c);
    const double dx = Driver::NumberField(c, "dx");
    const double dy = Driver::NumberField(c, "dy");
    const double frames = Driver::NumberField(c, "frames", 10.0);
    // Checked before the cast to int: 0, 2.5 and 6001 are refused. Left out, the count is 10.
    if (frames < 1 || frames > 6000 || frames != std::floor(frames)) Driver::Fail("drag: frames must be a whole number from 1");
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) Driver::Fail("drag: the game has no event system");
    const engine::ClickResult r = events->Drag(o, static_cast<float>(dx), static_cast<float>(dy), static_cast<int>(frames));
    if (!r) Driver::Fail("drag " + Driver::StringField(c, "path") + ": " + r.error);
    // The drag's frames are run here, before the answer, so the next command finds them already
    // played. The count comes from the event system's result, not from the request.
    for (int i = 0; i < r.frames; ++i) d->app().Frame();
    return Json{{"frames", r.frames}};
  });
}

}  // namespace app
