/*
 * Keeps a material's named floats and colours in two separate maps, so one name can hold both
 * kinds. Setters add or overwrite an entry; getters fall back to a default without inserting one.
 * Clone and Repaint copy the maps by value, so later property changes on one material don't reach
 * the other.
 */
#include "platform/media/material.h"

#include "platform/core/log.h"

#include <cmath>

namespace engine {

Material::Material(std::string n, std::string shader) : name(std::move(n)), shaderName(std::move(shader)) {}

void Material::SetFloat(std::string_view property, float value) {
  if (std::isnan(value)) {
    Log::Warning("Material '" + name + "': " + std::string(property) + " is not a number; property unchanged");
    return;
  }
  floats_[std::string(property)] = value;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.f : it->second;
}

void Material::SetColor(std::string_view property, const glm::vec4& value) { colors_[std::string(property)] = value; }

glm::vec4 Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? glm::vec4(1.f) : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  return floats_.find(property) != floats_.end() || colors_.find(property) != colors_.end();
}

std::shared_ptr<Material> Material::Clone(std::string newName) const {
  auto copy = std::make_shared<Material>(*this);
  copy->name = std::move(newName);
  return copy;
}

void Material::Repaint(const Material& paint) {
  shaderName = paint.shaderName;
  color = paint.color;
  // Both maps are replaced, not merged: a property set only on this material is gone afterwards.
  floats_ = paint.floats_;
  colors_ = paint.colors_;
}

}  // namespace engine
