/*
 * Turns the paint entries of a JSON file into PaintDefs, and those into engine materials on
 * request. Reading is forgiving: a paint without a valid colour is dropped, while any other bad
 * field is logged and keeps its PaintDef default. The free functions work on the one shared game
 * look, which is loaded on first use, and a name it lacks still yields a material, so builders
 * need no null check.
 */
#include "scenes/kit/look.h"

#include "platform/core/log.h"
#include "platform/media/material.h"
#include "scenes/asset_paths.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <set>

namespace scenes::kit {

namespace {

constexpr glm::vec4 kMissing{1.f, 0.f, 1.f, 1.f};

// Takes three or four numbers; with three, alpha stays 1, so [0.2, 0.4, 0.6] becomes (0.2, 0.4,
// 0.6, 1). One bad number rejects the whole colour.
std::optional<glm::vec4> ReadColour(const nlohmann::json& value) {
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
  glm::vec4 c{1.f};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return std::nullopt;
    const float v = value[i].get<float>();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(v >= 0.f && v <= 1.f)) return std::nullopt;
    c[static_cast<int>(i)] = v;
  }
  return c;
}

// Zero is allowed because it means stretching the texture once; the result is empty unless both
// numbers are valid.
std::optional<glm::vec2> ReadTile(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 2) return std::nullopt;
  glm::vec2 t{0.f};
  for (std::size_t i = 0; i < 2; ++i) {
    if (!value[i].is_number()) return std::nullopt;
    const float v = value[i].get<float>();
    if (!(v >= 0.f && v <= 1000.f)) return std::nullopt;
    t[static_cast<int>(i)] = v;
  }
  return t;
}

}  // namespace

Look Look::Read(const nlohmann::json& data, std::string_view file) {
  Look look;
  const std::string where(file);
  // The order matters: indexing a const json object by a key it lacks is undefined, so contains()
  // has to come first. A null document stops at is_object().
  if (!data.is_object() || !data.contains("paints") || !data["paints"].is_object()) {
    engine::Log::Error(where + ": \"paints\" must be an object of paint names; every paint shows magenta");
    return look;
  }
  for (const auto& [name, entry] : data["paints"].items()) {
    const std::string at = where + " paints." + name;
    // The colour is the only required field, and an entry that isn't an object ends up here as
    // having none.
    const std::optional<glm::vec4> colour =
        entry.is_object() && entry.contains("color") ? ReadColour(entry["color"]) : std::nullopt;
    if (!colour) {
      engine::Log::Error(at + ": \"color\" must be 3 or 4 numbers from 0 to 1; the paint is left out");
      continue;
    }
    PaintDef paint;
    paint.color = *colour;
    if (entry.contains("texture")) {
      if (entry["texture"].is_string())
        paint.texture = entry["texture"].get<std::string>();
      else
        engine::Log::Error(at + ": \"texture\" must be a texture's name; the paint has none");
    }
    if (entry.contains("tile")) {
      const std::optional<glm::vec2> tile = ReadTile(entry["tile"]);
      if (tile)
        paint.tile = *tile;
      else
        engine::Log::Error(at + ": \"tile\" must be two numbers of metres, 0 or more; the texture is stretched once");
    }
    if (entry.contains("sidesOnly")) {
      if (entry["sidesOnly"].is_boolean())
        paint.sidesOnly = entry["sidesOnly"].get<bool>();
      else
        engine::Log::Error(at + ": \"sidesOnly\" must be true or false; every face wears the texture");
    }
    if (entry.contains("gloss")) {
      // The type test comes first because get<float>() throws on a value such as a string.
      const bool ok =
          entry["gloss"].is_number() && entry["gloss"].get<float>() >= 0.f && entry["gloss"].get<float>() <= 1.f;
      if (ok)
        paint.gloss = entry["gloss"].get<float>();
      else
        engine::Log::Error(at + ": \"gloss\" must be a number from 0 to 1; the paint stays matt");
    }
    if (entry.contains("emission")) {
      // A failed read leaves the optional empty, which Paint takes as no glow.
      paint.emission = ReadColour(entry["emission"]);
      if (!paint.emission) engine::Log::Error(at + ": \"emission\" must be 3 or 4 numbers from 0 to 1; the paint does not glow");
    }
    if (entry.contains("shader")) {
      const bool ok = entry["shader"].is_string() &&
                      (entry["shader"] == "Standard" || entry["shader"] == "Unlit" || entry["shader"] == "Skybox");
      if (ok)
        paint.shader = entry["shader"].get<std::string>();
      else
        engine::Log::Error(at + ": \"shader\" must be Standard, Unlit or Skybox; the paint is lit");
    }
    look.paints_.emplace(name, std::move(paint));
  }
  return look;
}

// The static is initialised once, even with several threads asking. If the file can't be loaded, a
// null json goes to Read, which logs it and returns an empty look; that look then stays for the
// rest of the run.
const Look& Look::Game() {
  static const Look look = [] {
    const std::optional<nlohmann::json> data = LoadDataFile(kLookFile);
    return Read(data ? *data : nlohmann::json(), kLookFile);
  }();
  return look;
}

// The pointer leads into this look's own map, so it must not outlive the look.
const PaintDef* Look::Find(const std::string& name) const {
  const auto it = paints_.find(name);
  return it == paints_.end() ? nullptr : &it->second;
}

std::shared_ptr<engine::Material> Look::Paint(const std::string& name) const {
  const PaintDef* paint = Find(name);
  if (!paint) {
    // These statics are shared by all Look objects and calling threads: a name is reported once
    // per run, and the mutex guards the set.
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> lock(mutex);
    if (told.insert(name).second)
      engine::Log::Error("look: no paint \"" + name + "\"; add it to " + std::string(kLookFile));
    return Tinted(name, kMissing);
  }
  // Each call makes a new material, so changing one object's material leaves others of the same
  // paint alone.
  auto m = std::make_shared<engine::Material>(name, paint->shader);
  m->color = paint->color;
  m->mainTextureName = paint->texture;
  m->mainTextureTileSize = paint->tile;
  m->mainTextureOnSidesOnly = paint->sidesOnly;
  // Zero gloss and a missing emission are not written, so the material keeps its own defaults for
  // them.
  if (paint->gloss > 0.f) m->SetFloat("_Glossiness", paint->gloss);
  if (paint->emission) m->SetColor("_EmissionColor", *paint->emission);
  return m;
}

std::shared_ptr<engine::Material> Paint(const std::string& name) { return Look::Game().Paint(name); }

std::shared_ptr<engine::Material> Tinted(const std::string& name, glm::vec4 color, std::string shader) {
  auto m = std::make_shared<engine::Material>(name, std::move(shader));
  m->color = color;
  return m;
}

// Works on a clone, and replaces alpha along with the colour. For an unknown paint the magenta is
// overwritten as well, leaving the log entry as the only sign.
std::shared_ptr<engine::Material> Repainted(const std::string& paint, const std::string& name, glm::vec4 color) {
  std::shared_ptr<engine::Material> base = Paint(paint);
  auto m = base->Clone(name);
  m->color = color;
  return m;
}

}  // namespace scenes::kit
