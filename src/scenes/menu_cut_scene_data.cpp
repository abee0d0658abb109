/*
 * Reads the start cut scene's angles from JSON and checks each value, so that a mistake in the
 * file costs one angle or one caption instead of the whole scene. ReadMenuCutScene walks the list
 * and ReadAngle and ReadShot check its parts, while Seconds and Numbers answer empty for a value
 * of the wrong type or range and leave the logging to their caller. MenuCutSceneData loads the
 * file and keeps the result. Whatever the input, at least one angle comes out, and
 * BuildMenuCutScene relies on that.
 */
#include "scenes/menu_cut_scene_data.h"

#include "platform/core/log.h"
#include "scenes/asset_paths.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>

namespace scenes {

namespace {

using nlohmann::json;

// The error messages below spell out 60 seconds and 120 characters as text, so change them
// together with these limits.
constexpr float kMaxSeconds = 60.f;
constexpr float kMaxCoordinate = 1000.f;
constexpr std::size_t kMaxCaptionLength = 120;

// The fallback is only wording for the log; the caller has to carry it out itself.
void Bad(const std::string& where, const std::string& why, const std::string& fallback) {
  engine::Log::Error(std::string(kMenuCutSceneFile) + ": " + where + " " + why + "; " + fallback);
}

std::optional<float> Seconds(const json& value, bool allowZero) {
  if (!value.is_number()) return std::nullopt;
  const double s = value.get<double>();
  if (!std::isfinite(s) || s < 0.0 || s > kMaxSeconds || (!allowZero && s == 0.0)) return std::nullopt;
  return static_cast<float>(s);
}

// Needs exactly N numbers, each within low and high inclusive; a position with two or four entries
// is refused, not padded or cut.
template <int N>
std::optional<glm::vec<N, float>> Numbers(const json& value, float low, float high) {
  if (!value.is_array() || value.size() != N) return std::nullopt;
  glm::vec<N, float> out{};
  for (int i = 0; i < N; ++i) {
    const json& v = value[static_cast<std::size_t>(i)];
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < low || d > high) return std::nullopt;
    out[i] = static_cast<float>(d);
  }
  return out;
}

std::optional<CutSceneShot> ReadShot(const json& e, const std::string& where) {
  if (!e.is_object()) {
    Bad(where, "must be an object", "skipping the angle");
    return std::nullopt;
  }
  CutSceneShot shot;
  const auto position = e.contains("position") ? Numbers<3>(e["position"], -kMaxCoordinate, kMaxCoordinate) : std::nullopt;
  const auto lookAt = e.contains("lookAt") ? Numbers<3>(e["lookAt"], -kMaxCoordinate, kMaxCoordinate) : std::nullopt;
  // Two equal points give no direction to look in, so they are refused here, before LookAt gets
  // them. The empty checks come first because the comparison dereferences both.
  if (!position || !lookAt || *position == *lookAt) {
    Bad(where, "needs a 'position' and a different 'lookAt', three numbers each", "skipping the angle");
    return std::nullopt;
  }
  shot.position = *position;
  shot.lookAt = *lookAt;
  // A missing key keeps the struct's default of 1 second, but a key that is present and bad, such
  // as a hold of -1, rejects the shot.
  for (const auto& [key, field] : {std::pair{"hold", &shot.hold}, std::pair{"blend", &shot.blend}}) {
    if (!e.contains(key)) continue;
    const std::optional<float> s = Seconds(e[key], true);
    if (!s) {
      Bad(where + "." + key, "must be seconds from 0 to 60", "skipping the angle");
      return std::nullopt;
    }
    *field = *s;
  }
  return shot;
}

std::optional<CutSceneAngleDefinition> ReadAngle(const json& e, const std::string& where) {
  if (!e.is_object()) {
    Bad(where, "must be an object", "skipping it");
    return std::nullopt;
  }
  CutSceneAngleDefinition angle;
  const std::optional<float> duration = e.contains("duration") ? Seconds(e["duration"], false) : std::nullopt;
  if (!duration) {
    Bad(where, "needs a 'duration' above 0 and at most 60 seconds", "skipping it");
    return std::nullopt;
  }
  angle.duration = *duration;
  const auto paint = e.contains("paint") ? Numbers<4>(e["paint"], 0.f, 1.f) : std::nullopt;
  if (!paint) {
    Bad(where, "needs a 'paint' of four numbers from 0 to 1 (red, green, blue, alpha)", "skipping it");
    return std::nullopt;
  }
  angle.paint = *paint;
  if (!e.contains("shots") || !e["shots"].is_array() || e["shots"].empty()) {
    Bad(where, "needs a list of 'shots'", "skipping it");
    return std::nullopt;
  }
  for (std::size_t i = 0; i < e["shots"].size(); ++i) {
    std::optional<CutSceneShot> shot = ReadShot(e["shots"][i], where + ".shots[" + std::to_string(i) + "]");
    // ReadShot has already logged the reason. One bad shot drops the whole angle, so an angle
    // never plays with part of its cameras.
    if (!shot) return std::nullopt;
    angle.shots.push_back(*shot);
  }
  if (e.contains("caption")) {
    const json& caption = e["caption"];
    // The length is counted in UTF-8 bytes, so a two-byte letter uses up two. The loop then
    // refuses control characters, among them line breaks and tabs; reading bytes as unsigned keeps
    // those of non-ASCII letters, 0x80 and up, from looking negative and failing the test.
    bool ok = caption.is_string() && caption.get<std::string>().size() <= kMaxCaptionLength;
    if (ok)
      for (unsigned char c : caption.get<std::string>()) ok = ok && c >= 0x20 && c != 0x7f;
    if (!ok) {
      // A bad caption does not cost the angle: it stays empty, and BuildCaptions passes over it.
      Bad(where + ".caption", "must be one line of at most 120 characters", "showing no caption");
    } else {
      angle.caption = caption.get<std::string>();
    }
  }
  return angle;
}

}  // namespace

// The nested braces fill the structs by position: position, lookAt, hold, blend for a shot, then
// paint, duration, caption for the angle. Reordering those fields changes what these numbers mean.
MenuCutSceneDefinition DefaultMenuCutScene() {
  MenuCutSceneDefinition d;
  d.angles = {
      {{{{9.f, 2.f, -9.f}, {0.f, 1.5f, 0.f}, 1.f, 1.f}, {{-9.f, 2.5f, -9.f}, {0.f, 1.5f, 0.f}, 1.f, 1.f}},
       {0.96f, 0.76f, 0.12f, 1.f}, 2.5f, ""},
      {{{{0.f, 6.f, -14.f}, {0.f, 1.f, 0.f}, 1.f, 1.f}, {{7.f, 1.f, 10.f}, {0.f, 1.5f, 0.f}, 1.f, 1.f}},
       {0.85f, 0.15f, 0.12f, 1.f}, 2.5f, ""},
      {{{{-10.f, 3.f, 6.f}, {0.f, 1.5f, 0.f}, 1.f, 1.f}, {{0.f, 3.f, -14.f}, {0.f, 1.5f, 0.f}, 1.f, 1.f}},
       {0.15f, 0.45f, 0.85f, 1.f}, 2.5f, ""},
  };
  return d;
}

MenuCutSceneDefinition ReadMenuCutScene(const json& data) {
  if (!data.is_object() || !data.contains("angles") || !data["angles"].is_array()) {
    engine::Log::Error(std::string(kMenuCutSceneFile) +
                       ": expected an object with a list of 'angles'; using the built-in angles");
    return DefaultMenuCutScene();
  }
  MenuCutSceneDefinition d;
  if (data.contains("captionFade")) {
    const std::optional<float> fade = Seconds(data["captionFade"], true);
    if (fade)
      d.captionFade = *fade;
    else
      Bad("captionFade", "must be seconds from 0 to 60", "keeping 0.4");
  }
  const json& angles = data["angles"];
  // Messages use the index in the file, while good angles close up: if angles[1] is bad, the
  // file's angles[2] becomes the second one played.
  for (std::size_t i = 0; i < angles.size(); ++i)
    if (std::optional<CutSceneAngleDefinition> a = ReadAngle(angles[i], "angles[" + std::to_string(i) + "]"))
      d.angles.push_back(std::move(*a));
  if (d.angles.empty()) {
    engine::Log::Error(std::string(kMenuCutSceneFile) + ": no good angle; using the built-in angles");
    // Only the angles are replaced; a captionFade read from the file stays in force.
    d.angles = DefaultMenuCutScene().angles;
  }
  return d;
}

const MenuCutSceneDefinition& MenuCutSceneData() {
  // The first call runs the lambda and later calls return the same object, so the reference stays
  // valid and edits to the file show only after a restart.
  static const MenuCutSceneDefinition data = [] {
    const std::optional<json> file = LoadDataFile(kMenuCutSceneFile);
    return file ? ReadMenuCutScene(*file) : DefaultMenuCutScene();
  }();
  return data;
}

}  // namespace scenes
