#pragma once

#include "platform/core/component.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {

class Material;

// Built-in shapes, all centred on their object, one unit across unless noted:
// Box 1x1x1; Sphere diameter 1; Cylinder and Capsule diameter 1, height 2
// along Y; Cone base diameter 1, height 1 along Y; Plane 10x10 flat in XZ
// facing up; Quad 1x1 in XY facing -Z. None draws nothing.
enum class PrimitiveMesh { None, Box, Cylinder, Sphere, Capsule, Cone, Plane, Quad };
enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// Draws a primitive mesh with its materials at its object's transform.
class MeshRenderer : public Component {
 public:
  // An axis-aligned box.
  struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 size{0.f};
    glm::vec3 extents() const { return size * 0.5f; }
    glm::vec3 min() const { return center - extents(); }
    glm::vec3 max() const { return center + extents(); }
    bool Contains(const glm::vec3& p) const;
  };

  const char* KindName() const override { return "MeshRenderer"; }

  PrimitiveMesh mesh = PrimitiveMesh::Box;
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  // The first shared material; null when there is none.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);

  // This renderer's own copy of material index, made on first use so that
  // changing it leaves other renderers alone. With no materials, index 0 gets
  // a default one. A missing index logs an error once and returns a spare
  // material that is never drawn.
  Material& material(std::size_t index = 0);

  static Bounds PrimitiveBounds(PrimitiveMesh mesh);
  Bounds localBounds() const { return PrimitiveBounds(mesh); }
  // The world box around the mesh under its transform (position, rotation, scale).
  Bounds bounds() const;

 private:
  std::vector<std::weak_ptr<Material>> instances_;
  std::shared_ptr<Material> spare_;
};

}  // namespace engine
