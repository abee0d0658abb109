/*
 * Builds the primitive shapes as plain triangle lists and keeps each in a vertex buffer of its
 * own. Generate picks the shape, and the shape functions emit triangles through a Builder, which
 * stamps its current spans on each vertex; a shape therefore sets the spans before it emits. Build
 * uploads the results and needs a current GL context. Until it has run, Draw finds empty meshes
 * and does nothing.
 */
#include "platform/desktop/gl_mesh_library.h"

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

// Each vertex carries its texture coordinate and, for textures that repeat
// by the metre, how far its face spans along u and v in object units, per
// object axis (all positive: the shader weighs them by the object's scale
// along each axis).
struct Vertex {
  // Build describes these fields to the shader as attributes 0 to 4, in this order. A new or
  // retyped field needs a change there too.
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec3 spanU;
  glm::vec3 spanV;
};

// Collects triangles without an index buffer. Corners are repeated for each triangle, so each one
// has its own flat normal and texture coordinates.
class Builder {
 public:
  // Counter-clockwise seen from outside; texture coordinates given per corner.
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ta, glm::vec2 tb, glm::vec2 tc) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle with next to no area has no usable normal and is left out, so a shape may have
    // fewer vertices than its segments suggest.
    if (len < 1e-9f) return;
    n /= len;
    out.push_back({a, n, ta, spanU, spanV});
    out.push_back({b, n, tb, spanU, spanV});
    out.push_back({c, n, tc, spanU, spanV});
  }
  // Corners go round the edge in order. The split runs from a to c and keeps the same winding in
  // both halves.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ta, glm::vec2 tb, glm::vec2 tc, glm::vec2 td) {
    Triangle(a, b, c, ta, tb, tc);
    Triangle(a, c, d, ta, tc, td);
  }
  // A flat face whose texture lies along two object axes through its centre.
  void FlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 uAxis, glm::vec3 vAxis, float extent) {
    spanU = glm::abs(uAxis) * extent;
    spanV = glm::abs(vAxis) * extent;
    // Maps the face's extent to 0 to 1 about its centre. On a plane 10 wide, x = -5 gives -5 / 10
    // + 0.5 = 0 and x = 5 gives 1. A negated axis mirrors the texture, while the spans stay
    // positive through abs.
    auto at = [&](const glm::vec3& p) { return glm::vec2(glm::dot(p, uAxis) / extent + 0.5f, glm::dot(p, vAxis) / extent + 0.5f); };
    Quad(a, b, c, d, at(a), at(b), at(c), at(d));
  }
  glm::vec3 spanU{1.f, 0.f, 0.f};
  glm::vec3 spanV{0.f, 1.f, 0.f};
  std::vector<Vertex> out;
};

// The angle runs from +x towards +z. The winding of the cylinder and the sphere depends on that
// direction.
glm::vec3 Ring(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }

// u and v on each face run the way a viewer facing it reads: u to the
// right, v up (on the top face, v away along +z; the -x face's u runs along -z).
void Box(Builder& b) {
  const float h = 0.5f;
  // 0 to 3 go round the -z face and 4 to 7 round the +z face, with each corner four places after
  // its partner.
  const glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                          {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
  const glm::vec3 x{1.f, 0.f, 0.f}, y{0.f, 1.f, 0.f}, z{0.f, 0.f, 1.f};
  b.FlatQuad(p[0], p[3], p[2], p[1], x, y, 1.f);   // -z
  b.FlatQuad(p[4], p[5], p[6], p[7], -x, y, 1.f);  // +z
  b.FlatQuad(p[0], p[4], p[7], p[3], -z, y, 1.f);  // -x
  b.FlatQuad(p[1], p[2], p[6], p[5], z, y, 1.f);   // +x
  b.FlatQuad(p[3], p[7], p[6], p[2], x, z, 1.f);   // +y
  b.FlatQuad(p[0], p[1], p[5], p[4], x, -z, 1.f);  // -y
}

// u round the side (0 to 1 once round), v up it; caps mapped flat from above.
void Cylinder(Builder& b, float bottom, float top, float bottomRadius, float topRadius, int segments, bool caps) {
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  // The wider end sets the texture scale, so a cone is measured by its base.
  const float radius = std::max(bottomRadius, topRadius);
  auto capUv = [&](const glm::vec3& p) { return glm::vec2(p.x / (2.f * radius) + 0.5f, p.z / (2.f * radius) + 0.5f); };
  for (int i = 0; i < segments; ++i) {
    const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
    // u falls as the angle grows: with 14 segments the first runs from 1 to 13/14 and the last
    // ends at 0. The seam works because neighbouring segments share no vertices.
    const float u0 = 1.f - static_cast<float>(i) / static_cast<float>(segments);
    const float u1 = 1.f - static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec3 b0 = Ring(a0, bottomRadius, bottom), b1 = Ring(a1, bottomRadius, bottom);
    const glm::vec3 t0 = Ring(a0, topRadius, top), t1 = Ring(a1, topRadius, top);
    // Set on each pass, because the caps below overwrite the spans.
    b.spanU = {glm::two_pi<float>() * radius, 0.f, 0.f};
    b.spanV = {0.f, top - bottom, 0.f};
    // With a top radius of 0, t0 and t1 are the same point, so the side is one triangle whose tip
    // takes the u halfway between its base corners.
    if (topRadius > 0.f)
      b.Quad(b0, t0, t1, b1, {u0, 0.f}, {u0, 1.f}, {u1, 1.f}, {u1, 0.f});
    else
      b.Triangle(b0, t0, b1, {u0, 0.f}, {(u0 + u1) * 0.5f, 1.f}, {u1, 0.f});
    if (caps) {
      b.spanU = {2.f * radius, 0.f, 0.f};
      b.spanV = {0.f, 0.f, 2.f * radius};
      const glm::vec3 cb{0.f, bottom, 0.f};
      // The bottom fan goes b0, b1 and the top fan t1, t0. The opposite orders make the bottom
      // face down and the top face up.
      b.Triangle(cb, b0, b1, capUv(cb), capUv(b0), capUv(b1));
      if (topRadius > 0.f) {
        const glm::vec3 ct{0.f, top, 0.f};
        b.Triangle(ct, t1, t0, capUv(ct), capUv(t1), capUv(t0));
      }
    }
  }
}

// Latitude bands from `fromLat` to `toLat` (radians, -pi/2 south pole),
// shifted up by `yOffset`; v runs from `fromV` to `toV` over them.
void SphereBands(Builder& b, float radius, float fromLat, float toLat, int bands, int segments, float yOffset,
                 float fromV, float toV) {
  const float step = glm::two_pi<float>() / static_cast<float>(segments);
  b.spanU = {glm::two_pi<float>() * radius, 0.f, 0.f};
  // The length from pole to pole, even when the bands cover part of it. A capsule's half sphere
  // uses half the v range, so its texture scale still fits.
  b.spanV = {0.f, glm::pi<float>() * radius, 0.f};
  for (int j = 0; j < bands; ++j) {
    const float f0 = static_cast<float>(j) / static_cast<float>(bands);
    const float f1 = static_cast<float>(j + 1) / static_cast<float>(bands);
    const float l0 = fromLat + (toLat - fromLat) * f0, l1 = fromLat + (toLat - fromLat) * f1;
    const float v0 = fromV + (toV - fromV) * f0, v1 = fromV + (toV - fromV) * f1;
    for (int i = 0; i < segments; ++i) {
      const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
      const float u0 = 1.f - static_cast<float>(i) / static_cast<float>(segments);
      const float u1 = 1.f - static_cast<float>(i + 1) / static_cast<float>(segments);
      auto at = [&](float a, float l) {
        return glm::vec3(std::cos(a) * std::cos(l) * radius, std::sin(l) * radius + yOffset,
                         std::sin(a) * std::cos(l) * radius);
      };
      b.Quad(at(a0, l0), at(a0, l1), at(a1, l1), at(a1, l0), {u0, v0}, {u0, v1}, {u1, v1}, {u1, v0});
    }
  }
}

std::vector<Vertex> Generate(PrimitiveMesh mesh) {
  Builder b;
  const float pi = glm::pi<float>();
  const glm::vec3 x{1.f, 0.f, 0.f}, y{0.f, 1.f, 0.f}, z{0.f, 0.f, 1.f};
  switch (mesh) {
    case PrimitiveMesh::None: break;
    case PrimitiveMesh::Box: Box(b); break;
    case PrimitiveMesh::Cylinder: Cylinder(b, -1.f, 1.f, 0.5f, 0.5f, 14, true); break;
    case PrimitiveMesh::Sphere: SphereBands(b, 0.5f, -pi / 2, pi / 2, 8, 14, 0.f, 0.f, 1.f); break;
    // The open side reaches from y -0.5 to 0.5, and half spheres of radius 0.5 sit on its ends,
    // for a height of 2. The side needs no caps, as they would lie hidden inside.
    case PrimitiveMesh::Capsule:
      Cylinder(b, -0.5f, 0.5f, 0.5f, 0.5f, 14, false);
      SphereBands(b, 0.5f, 0.f, pi / 2, 4, 14, 0.5f, 0.5f, 1.f);
      SphereBands(b, 0.5f, -pi / 2, 0.f, 4, 14, -0.5f, 0.f, 0.5f);
      break;
    case PrimitiveMesh::Cone: Cylinder(b, -0.5f, 0.5f, 0.5f, 0.f, 14, true); break;
    // One face, looking up along +y; the Quad below looks along -z.
    case PrimitiveMesh::Plane: b.FlatQuad({-5.f, 0.f, -5.f}, {-5.f, 0.f, 5.f}, {5.f, 0.f, 5.f}, {5.f, 0.f, -5.f}, x, z, 10.f); break;
    case PrimitiveMesh::Quad:
      b.FlatQuad({-0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {0.5f, -0.5f, 0.f}, x, y, 1.f);
      break;
  }
  return b.out;
}

}  // namespace

// Names are 0 for slots never built. Deleting the others needs the GL context, so the library has
// to go before the context does.
GlMeshLibrary::~GlMeshLibrary() {
  for (GpuMesh& m : meshes_) {
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
  }
}

void GlMeshLibrary::Build() {
  // Slot 0 stays empty, and Draw turns index 0 away.
  for (std::size_t i = 1; i < kCount; ++i) {
    const std::vector<Vertex> vertices = Generate(static_cast<PrimitiveMesh>(i));
    GpuMesh& m = meshes_[i];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    // The vertex array records the attribute layout together with the buffer bound when each
    // pointer is set. Both must be bound before the attributes, and Draw then needs the vertex
    // array alone.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
      glEnableVertexAttribArray(index);
      // With a buffer bound, GL reads the pointer argument as a byte offset into it.
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, uv));
    attribute(3, 3, offsetof(Vertex, spanU));
    attribute(4, 3, offsetof(Vertex, spanV));
    m.vertexCount = static_cast<int>(vertices.size());
  }
  // Unbinds the last mesh, so that vertex setup elsewhere does not alter it.
  glBindVertexArray(0);
}

void GlMeshLibrary::Draw(PrimitiveMesh mesh) const {
  const auto index = static_cast<std::size_t>(mesh);
  // Also covers values outside the enum: a negative one turns into a huge index.
  if (index == 0 || index >= kCount || meshes_[index].vertexCount == 0) return;
  glBindVertexArray(meshes_[index].vao);
  glDrawArrays(GL_TRIANGLES, 0, meshes_[index].vertexCount);
}

}  // namespace engine
