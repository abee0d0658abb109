/*
 * Looks through the persistent scene's root objects for a live services object and, finding none,
 * creates one, marks it to survive loads and has the builders fill it in a fixed order.
 */
#include "scenes/persistent_services.h"

#include "platform/core/engine.h"
#include "scenes/ad_manager_builder.h"
#include "scenes/ad_placements_builder.h"
#include "scenes/remote_services_builder.h"
#include "scenes/sound_and_prompts_builder.h"

namespace scenes {

namespace {

bool ServicesExist(engine::Engine& e) {
  // A root already waiting to be destroyed does not count, so a replacement can be built while it
  // is still listed.
  for (const auto& root : e.scenes.PersistentScene().rootObjects())
    if (root->name == kServicesObjectName && !root->IsPendingDestroy()) return true;
  return false;
}

}  // namespace

void BuildPersistentServices() {
  engine::Engine* e = engine::Engine::Current();
  if (!e || ServicesExist(*e)) return;
  auto* services = engine::GameObject::Create(kServicesObjectName);
  engine::DontDestroyOnLoad(services);
  AddRemoteServices(*services);
  AddSoundAndPrompts(*services);
  // The network manager first: the facade takes it from the object.
  game::AddAdNetworkManager(*services);
  AddAdPlacements(*services);
}

}  // namespace scenes
