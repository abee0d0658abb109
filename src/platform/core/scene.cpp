/*
 * Defines the destructor where GameObject is complete, so the root objects can be deleted.
 */
#include "platform/core/scene.h"

#include "platform/core/game_object.h"

namespace engine {

Scene::~Scene() = default;

}  // namespace engine
