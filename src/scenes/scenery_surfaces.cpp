/*
 * Gives a material its texture settings from a JSON table, looked up by the material's name. The
 * first call to DressSurface makes Table run Read, and the parsed rows then stay in memory for the
 * rest of the run, so later edits to the file have no effect until a restart. Problems are
 * contained per row: a bad texture drops that row, while a bad colour drops only the colour.
 */
#include "scenes/scenery_surfaces.h"

#include "platform/core/log.h"
#include "platform/media/material.h"
#include "scenes/asset_paths.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace scenes {

namespace {

constexpr const char* kSurfacesFile = "data/surfaces.json";

struct Surface {
  std::string texture;
  glm::vec2 tile{0.f};
  bool sidesOnly = false;
  std::optional<glm::vec3> color;
};

using SurfaceTable = std::map<std::string, Surface, std::less<>>;

// Zero means no usable size: text, zero, negative and non-finite values all give it, so a tile of
// [4, -1] becomes (4, 0).
float TileMetres(const nlohmann::json& v) {
  const float f = v.is_number() ? v.get<float>() : 0.f;
  return std::isfinite(f) && f > 0.f ? f : 0.f;
}

SurfaceTable Read() {
  SurfaceTable table;
  const std::optional<nlohmann::json> file = LoadDataFile(kSurfacesFile);
  if (!file) return table;
  const auto surfaces = file->find("surfaces");
  if (surfaces == file->end() || !surfaces->is_object()) {
    engine::Log::Error(std::string(kSurfacesFile) + ": \"surfaces\" must be an object of paint names");
    return table;
  }
  for (const auto& [name, entry] : surfaces->items()) {
    const auto texture = entry.find("texture");
    if (!entry.is_object() || texture == entry.end() || !texture->is_string()) {
      engine::Log::Error(std::string(kSurfacesFile) + ": surface '" + name + "' needs a \"texture\" name; left plain");
      continue;
    }
    Surface s;
    s.texture = texture->get<std::string>();
    // A tile or sidesOnly of the wrong type keeps its default without a log line.
    if (const auto tile = entry.find("tile"); tile != entry.end() && tile->is_array() && tile->size() == 2)
      s.tile = {TileMetres((*tile)[0]), TileMetres((*tile)[1])};
    if (const auto sides = entry.find("sidesOnly"); sides != entry.end() && sides->is_boolean())
      s.sidesOnly = sides->get<bool>();
    if (const auto color = entry.find("color"); color != entry.end()) {
      const bool ok = color->is_array() && color->size() == 3 &&
                      std::all_of(color->begin(), color->end(), [](const nlohmann::json& c) {
                        return c.is_number() && c.get<float>() >= 0.f && c.get<float>() <= 1.f;
                      });
      if (ok)
        s.color = glm::vec3((*color)[0].get<float>(), (*color)[1].get<float>(), (*color)[2].get<float>());
      else
        engine::Log::Error(std::string(kSurfacesFile) + ": surface '" + name +
                           "' \"color\" must be three numbers from 0 to 1; its paint keeps its colour");
    }
    table.emplace(name, std::move(s));
  }
  return table;
}

// The static is set up on first use, and the language makes other threads wait until Read has
// finished.
const SurfaceTable& Table() {
  static const SurfaceTable table = Read();
  return table;
}

}  // namespace

void DressSurface(engine::Material& paint) {
  const SurfaceTable& table = Table();
  const auto it = table.find(paint.name);
  if (it == table.end()) return;
  paint.mainTextureName = it->second.texture;
  paint.mainTextureTileSize = it->second.tile;
  paint.mainTextureOnSidesOnly = it->second.sidesOnly;
  // Alpha stays the paint's own, because the table holds only red, green and blue.
  if (it->second.color) paint.color = glm::vec4(*it->second.color, paint.color.a);
}

}  // namespace scenes
