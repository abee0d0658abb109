/*
 * Checks a scene name against the build list, picks a substitute when it is absent, and starts the
 * asynchronous load with activation switched off. The caller keeps the returned operation and must
 * set allowSceneActivation to true itself, or the new scene never takes over.
 */
#include "menus/held_scene_load.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

#include <string>

namespace game {

namespace {

// A null load passes straight through, so callers need only one null check.
std::shared_ptr<engine::AsyncOperation> Hold(std::shared_ptr<engine::AsyncOperation> load) {
  if (load) load->allowSceneActivation = false;
  return load;
}

}  // namespace

std::shared_ptr<engine::AsyncOperation> StartHeldSceneLoad(std::string_view sceneName, std::string_view loader) {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  engine::SceneManager& scenes = e->scenes;
  if (scenes.BuildIndexOf(sceneName) >= 0) return Hold(scenes.LoadSceneAsync(sceneName));

  std::string fallback = kFallbackSceneName;
  if (scenes.BuildIndexOf(fallback) < 0) {
    const engine::Scene* active = scenes.GetActiveScene();
    fallback = active ? active->name() : std::string();
  }
  const std::string prefix = std::string(loader) + ": no scene named '" + std::string(sceneName) + "' in the build";
  // The second lookup matters for the active scene, which can be running without being in the
  // build list; an empty name means there was no active scene either.
  if (fallback.empty() || scenes.BuildIndexOf(fallback) < 0) {
    engine::Log::Error(prefix + " and no scene to fall back to; register the scene or fix the name");
    return nullptr;
  }
  engine::Log::Error(prefix + "; loading '" + fallback + "' instead (register the scene or fix the name)");
  return Hold(scenes.LoadSceneAsync(fallback));
}

}  // namespace game
