/*
 * Works out the triangles of each built-in shape on the CPU, uploads them once and draws them by
 * shape. Generate picks the shape's code, which feeds corners to a Builder, and Build copies the
 * finished list into one vertex array and buffer per shape. Draw then needs only the shape's slot
 * in meshes_. Build needs a current GL context and has to run before Draw shows anything.
 */
#include "platform/desktop/gl_mesh_library.h"

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace engine {

namespace {

// Build's attribute offsets depend on this order, position first and normal second.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
};

class Builder {
 public:
  // Counter-clockwise seen from outside.
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle with almost no area has no direction to face, and dividing by its length could
    // fill the normal with NaN, so it is left out.
    if (len < 1e-9f) return;
    n /= len;
    out.push_back({a, n});
    out.push_back({b, n});
    out.push_back({c, n});
  }
  // The corners go round the rim in order; the cut runs from a to c, and each half works out its
  // own normal.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  std::vector<Vertex> out;
};

// The angle starts at +X and turns towards +Z: pi/2 with radius 0.5 gives (0, y, 0.5).
glm::vec3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

void Box(Builder& b) {
  const float h = 0.5f;
  // p[i + 4] is corner p[i] moved to the +z side.
  const glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                          {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  b.Quad(p[0], p[3], p[2], p[1]);  // -z
  b.Quad(p[4], p[5], p[6], p[7]);  // +z
  b.Quad(p[0], p[4], p[7], p[3]);  // -x
  b.Quad(p[1], p[2], p[6], p[5]);  // +x
  b.Quad(p[3], p[7], p[6], p[2]);  // +y
  b.Quad(p[0], p[1], p[5], p[4]);  // -y
}

void Cylinder(Builder& b, float bottom, float top, float bottomRadius, float topRadius, int segments, bool caps) {
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
    const glm::vec3 b0 = Ring(a0, bottomRadius, bottom), b1 = Ring(a1, bottomRadius, bottom);
    const glm::vec3 t0 = Ring(a0, topRadius, top), t1 = Ring(a1, topRadius, top);
    // With a top radius of 0, t0 and t1 are the same point, so one triangle closes the segment and
    // no top cap is needed. The 14-segment cone comes to 14 * (3 + 3) = 84 vertices, the capped
    // cylinder to 14 * 12 = 168.
    if (topRadius > 0.f)
      b.Quad(b0, t0, t1, b1);
    else
      b.Triangle(b0, t0, b1);
    if (caps) {
      b.Triangle({0.f, bottom, 0.f}, b0, b1);
      if (topRadius > 0.f) b.Triangle({0.f, top, 0.f}, t1, t0);
    }
  }
}

// Latitude bands from `fromLat` to `toLat` (radians, -pi/2 south pole), shifted up by `yOffset`.
void SphereBands(Builder& b, float radius, float fromLat, float toLat, int bands, int segments, float yOffset) {
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  for (int j = 0; j < bands; ++j) {
    const float l0 = fromLat + (toLat - fromLat) * static_cast<float>(j) / static_cast<float>(bands);
    const float l1 = fromLat + (toLat - fromLat) * static_cast<float>(j + 1) / static_cast<float>(bands);
    for (int i = 0; i < segments; ++i) {
      const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
      auto at = [&](float a, float l) {
        return glm::vec3(std::cos(a) * std::cos(l) * radius, std::sin(l) * radius + yOffset,
                         std::sin(a) * std::cos(l) * radius);
      };
      b.Quad(at(a0, l0), at(a0, l1), at(a1, l1), at(a1, l0));
    }
  }
}

std::vector<Vertex> Generate(PrimitiveMesh mesh) {
  Builder b;
  const float pi = glm::pi<float>();
  switch (mesh) {
    case PrimitiveMesh::None: break;
    case PrimitiveMesh::Box: Box(b); break;
    case PrimitiveMesh::Cylinder: Cylinder(b, -1.f, 1.f, 0.5f, 0.5f, 14, true); break;
    case PrimitiveMesh::Sphere: SphereBands(b, 0.5f, -pi / 2, pi / 2, 8, 14, 0.f); break;
    case PrimitiveMesh::Capsule:
      // The open tube spans y -0.5 to 0.5 and the half spheres are shifted to its ends, so the
      // capsule reaches from -1 to 1. All three use 14 segments, or the rims would not meet.
      Cylinder(b, -0.5f, 0.5f, 0.5f, 0.5f, 14, false);
      SphereBands(b, 0.5f, 0.f, pi / 2, 4, 14, 0.5f);
      SphereBands(b, 0.5f, -pi / 2, 0.f, 4, 14, -0.5f);
      break;
    case PrimitiveMesh::Cone: Cylinder(b, -0.5f, 0.5f, 0.5f, 0.f, 14, true); break;
    case PrimitiveMesh::Plane: b.Quad({-5.f, 0.f, -5.f}, {-5.f, 0.f, 5.f}, {5.f, 0.f, 5.f}, {5.f, 0.f, -5.f}); break;
    case PrimitiveMesh::Quad:
      b.Quad({-0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {0.5f, -0.5f, 0.f});
      break;
  }
  return b.out;
}

}  // namespace

GlMeshLibrary::~GlMeshLibrary() {
  for (GpuMesh& m : meshes_) {
    // Names are still 0 if Build never ran, and then no GL call is made.
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }
}

void GlMeshLibrary::Build() {
  for (std::size_t i = 1; i < kCount; ++i) {
    const std::vector<Vertex> vertices = Generate(static_cast<PrimitiveMesh>(i));
    GpuMesh& m = meshes_[i];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    // The buffer must be bound before the attribute pointers are set, since they record it in the
    // vertex array; that is why Draw binds the array alone. Locations 0 and 1 are aPosition and
    // aNormal in the shaders of gl_renderer.cpp.
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(sizeof(glm::vec3)));
    m.vertexCount = static_cast<int>(vertices.size());
  }
  glBindVertexArray(0);
}

void GlMeshLibrary::Draw(PrimitiveMesh mesh) const {
  const auto index = static_cast<std::size_t>(mesh);
  // Slot 0 is left empty by Build, and a count of 0 also covers a library that is not built yet.
  if (index == 0 || index >= kCount || meshes_[index].vertexCount == 0) return;
  glBindVertexArray(meshes_[index].vao);
  glDrawArrays(GL_TRIANGLES, 0, meshes_[index].vertexCount);
}

}  // namespace engine
