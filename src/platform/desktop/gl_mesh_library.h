#pragma once

#include "platform/media/mesh_renderer.h"

#include <array>

namespace engine {

// The built-in shapes, generated once as flat-shaded triangles (every face
// its own normal, for the low-poly look) in the sizes MeshRenderer documents,
// with texture coordinates on every face. Vertex attributes: 0 position,
// 1 normal, 2 uv, 3 and 4 the face's extent along u and v, per object axis.
class GlMeshLibrary {
 public:
  GlMeshLibrary() = default;
  ~GlMeshLibrary();
  GlMeshLibrary(const GlMeshLibrary&) = delete;
  GlMeshLibrary& operator=(const GlMeshLibrary&) = delete;

  void Build();
  void Draw(PrimitiveMesh mesh) const;

 private:
  struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    int vertexCount = 0;
  };
  static constexpr std::size_t kCount = 8;
  std::array<GpuMesh, kCount> meshes_{};
};

}  // namespace engine
