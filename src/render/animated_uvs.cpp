/*
 * Each update adds speed times frame time to a running offset, which keeps growing even when the
 * object has no renderer.
 */
#include "render/animated_uvs.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"

namespace game {

void AnimatedUVs::Update() {
  uvOffset += engine::Time::deltaTime() * glm::vec2(speedx, speedY);
  if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>())
    renderer->material().mainTextureOffset = uvOffset;
}

}  // namespace game
