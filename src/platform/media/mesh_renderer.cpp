/*
 * Picks the materials a mesh is drawn with and works out the box it fills in the world. The shared
 * list is public and may be edited from outside, so material() checks on each call whether a slot
 * already holds a copy made here, and clones it if not. The world box is computed afresh from the
 * primitive's fixed local box and the object's matrix.
 */
#include "platform/media/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/media/material.h"

#include <algorithm>

namespace engine {

bool MeshRenderer::Bounds::Contains(const glm::vec3& p) const {
  const glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(material));
  else
    sharedMaterials.front() = std::move(material);
}

Material& MeshRenderer::material(std::size_t index) {
  // An empty list gets a null slot, which the code below fills with a default material.
  if (index == 0 && sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
  if (index >= sharedMaterials.size()) {
    // The spare doubles as the "already logged" flag, so a later call with another missing index
    // is silent too.
    if (!spare_) {
      Log::Error("MeshRenderer on '" + gameObject().name + "': no material " + std::to_string(index) + " (it has " +
                 std::to_string(sharedMaterials.size()) + "); add it to sharedMaterials");
      spare_ = std::make_shared<Material>("Spare");
    }
    return *spare_;
  }
  std::shared_ptr<Material>& slot = sharedMaterials[index];
  // Ownership is judged by pointer, so an instance taken from another renderer is cloned again
  // here.
  const bool ours = slot && std::any_of(instances_.begin(), instances_.end(),
                                        [&](const std::weak_ptr<Material>& w) { return w.lock() == slot; });
  if (!ours) {
    slot = slot ? slot->Clone(slot->name + " (Instance)") : std::make_shared<Material>("Default (Instance)");
    // Copies that were since replaced and freed are dropped, or the list would grow with each
    // swap.
    std::erase_if(instances_, [](const std::weak_ptr<Material>& w) { return w.expired(); });
    instances_.push_back(slot);
  }
  return *slot;
}

MeshRenderer::Bounds MeshRenderer::PrimitiveBounds(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::None: return {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
    case PrimitiveMesh::Cone: return {{0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}};
    case PrimitiveMesh::Cylinder:
    case PrimitiveMesh::Capsule: return {{0.f, 0.f, 0.f}, {1.f, 2.f, 1.f}};
    case PrimitiveMesh::Plane: return {{0.f, 0.f, 0.f}, {10.f, 0.f, 10.f}};
    case PrimitiveMesh::Quad: return {{0.f, 0.f, 0.f}, {1.f, 1.f, 0.f}};
  }
  return {};
}

MeshRenderer::Bounds MeshRenderer::bounds() const {
  const Bounds local = localBounds();
  const glm::mat4 m = transform().localToWorldMatrix();
  glm::vec3 lo(0.f), hi(0.f);
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the side in x, y and z; i = 5 gives (+, -, +).
    const glm::vec3 corner = local.center + local.extents() * glm::vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f,
                                                                        i & 4 ? 1.f : -1.f);
    const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.f));
    // The first corner seeds both ends; starting from zero would stretch the box to the world
    // origin.
    lo = i == 0 ? w : glm::min(lo, w);
    hi = i == 0 ? w : glm::max(hi, w);
  }
  return {(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
