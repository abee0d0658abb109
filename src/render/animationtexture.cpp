/*
 * Keeps a running texture offset that advances by speed times frame time and hands it to the one
 * chosen material of the renderer.
 */
#include "render/animationtexture.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"

#include <cstddef>

namespace game {

void Animationtexture::LateUpdate() {
  // Advancing before the renderer checks keeps the scroll in step while the renderer is disabled.
  uvOffset += engine::Time::deltaTime() * Animationspeed;
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer || !renderer->enabled()) return;
  if (matNum < 0) {
    engine::Log::Warning("Animationtexture on '" + gameObject().name + "': matNum must be 0 or more; disabled");
    SetEnabled(false);
    return;
  }
  // A missing material index is reported once by the renderer.
  renderer->material(static_cast<std::size_t>(matNum)).mainTextureOffset = uvOffset;
}

}  // namespace game
