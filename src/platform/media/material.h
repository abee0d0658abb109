#pragma once

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How a surface looks: a shader by name, a colour, a main texture by name
// with its offset and scale (scrolled for moving water and belts), and named
// float and colour properties ("_EmissionColor" glows in the dark). Shared
// between renderers; a renderer that changes its own look takes a copy
// (MeshRenderer::material).
//
// The texture is multiplied with the colour. Each face of a primitive runs
// from 0 to 1 in u and v; with mainTextureTileSize set, the texture instead
// repeats every so many metres of the face as it is scaled in the world, so
// one material covers walls and roads of any length alike.
class Material {
 public:
  explicit Material(std::string name = "Default", std::string shaderName = "Standard");

  std::string name;
  std::string shaderName;
  glm::vec4 color{1.f};
  std::string mainTextureName;
  glm::vec2 mainTextureOffset{0.f};
  glm::vec2 mainTextureScale{1.f};
  // Metres of surface per repeat along u and v; 0 on an axis: once per face.
  glm::vec2 mainTextureTileSize{0.f};
  // The texture covers the faces that stand up; faces that look up or down
  // show the plain colour (the roof of a building with windows on its fronts).
  bool mainTextureOnSidesOnly = false;

  void SetFloat(std::string_view property, float value);
  // 0 when not set.
  float GetFloat(std::string_view property) const;
  void SetColor(std::string_view property, const glm::vec4& value);
  // White when not set.
  glm::vec4 GetColor(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  std::shared_ptr<Material> Clone(std::string newName) const;
  // Takes another material's shader, colour and properties, keeping its own
  // name and texture: a repaint that leaves the surface's pattern on it.
  void Repaint(const Material& paint);

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, glm::vec4, std::less<>> colors_;
};

}  // namespace engine
