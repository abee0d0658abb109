/*
 * Keeps one shown-or-hidden choice and applies it by walking every object tree in the engine's
 * scenes. Toggle applies a change at once, while Follow reapplies it only when the active scene
 * has changed.
 */
#include "app/frame_rate_switch.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace app {

namespace {

constexpr const char* kCounterName = "FrameRate";

void SetCounters(engine::GameObject& object, bool shown) {
  if (object.name == kCounterName) object.SetActive(shown);
  for (const auto& child : object.children()) SetCounters(*child, shown);
}

}  // namespace

void FrameRateSwitch::Toggle(engine::Engine& engine) {
  shown_ = !shown_;
  Apply(engine);
}

void FrameRateSwitch::Follow(engine::Engine& engine) {
  const engine::Scene* scene = engine.scenes.GetActiveScene();
  // The name is compared as well as the address, because a new scene can be allocated where a
  // freed one was.
  if (scene == scene_ && (!scene || scene->name() == sceneName_)) return;
  scene_ = scene;
  sceneName_ = scene ? scene->name() : std::string();
  // Built hidden: only a shown choice has anything to do.
  if (shown_) Apply(engine);
}

void FrameRateSwitch::Apply(engine::Engine& engine) {
  for (engine::Scene* scene : engine.scenes.AllScenes())
    for (const auto& root : scene->rootObjects()) SetCounters(*root, shown_);
}

}  // namespace app
