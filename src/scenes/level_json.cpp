/*
 * Turns members of a parsed JSON document into checked C++ values. Every keyed reader goes through
 * Member, directly or by way of Object or Array, then tests kind and range, and writes its output
 * only when the tests pass. A null from a lookup means either an optional member that is absent or
 * a problem, so callers tell the two apart by ok().
 */
#include "scenes/level_json.h"

#include <cmath>

namespace scenes {

namespace {

// Formats the limits for error messages. std::to_string gives six decimals, so 0.5 arrives as
// "0.500000" and is cut to "0.5".
std::string Range(float min, float max) {
  auto show = [](float v) {
    std::string s = std::to_string(v);
    // The decimal point stops the trimming, so 200 goes from "200.000000" to "200." and keeps its
    // own zeros; the next line drops the point.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return "between " + show(min) + " and " + show(max);
}

}  // namespace

// At the top level the path is empty and the key stands alone; otherwise "pickup.zone" and "size"
// give "pickup.zone.size".
std::string LevelJson::Join(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  return std::string(path) + "." + std::string(key);
}

void LevelJson::Fail(std::string_view field, std::string_view message) {
  // Later problems are often consequences of the first, so they are dropped.
  if (!error_.empty()) return;
  error_ = file_ + ": " + (field.empty() ? std::string() : std::string(field) + ": ") + std::string(message);
}

const LevelJson::Json* LevelJson::Member(const Json& parent, std::string_view path, const char* key, bool required) {
  // Gives null without an error, even for a required key: the kind of the parent is checked where
  // it is fetched, as Object does.
  if (!parent.is_object()) return nullptr;
  auto it = parent.find(key);
  if (it == parent.end()) {
    if (required) Fail(Join(path, key), "missing");
    return nullptr;
  }
  // Points into the parent, so it is valid only while that document lives unchanged.
  return &*it;
}

const LevelJson::Json* LevelJson::Object(const Json& parent, std::string_view path, const char* key, bool required) {
  const Json* v = Member(parent, path, key, required);
  if (v && !v->is_object()) {
    Fail(Join(path, key), "must be an object");
    return nullptr;
  }
  return v;
}

const LevelJson::Json* LevelJson::Array(const Json& parent, std::string_view path, const char* key, bool required) {
  const Json* v = Member(parent, path, key, required);
  if (v && !v->is_array()) {
    Fail(Join(path, key), "must be a list");
    return nullptr;
  }
  return v;
}

void LevelJson::Number(const Json& parent, std::string_view path, const char* key, float min, float max, float& out,
                       bool required) {
  const Json* v = Member(parent, path, key, required);
  if (!v) return;
  // The kind is tested first because get<double> throws on a string or a list. Both limits are
  // allowed values, and the comparison is made in double, before narrowing to float.
  if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max) {
    Fail(Join(path, key), "must be a number " + Range(min, max));
    return;
  }
  out = v->get<float>();
}

void LevelJson::Int(const Json& parent, std::string_view path, const char* key, int min, int max, int& out,
                    bool required) {
  const Json* v = Member(parent, path, key, required);
  if (!v) return;
  // Compared as long long, so 3000000000 fails the range instead of wrapping in an int. A value
  // written as 3.0 is refused, since it is stored as a floating-point number.
  if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
    Fail(Join(path, key), "must be a whole number " + Range(static_cast<float>(min), static_cast<float>(max)));
    return;
  }
  out = v->get<int>();
}

void LevelJson::Bool(const Json& parent, std::string_view path, const char* key, bool& out, bool required) {
  const Json* v = Member(parent, path, key, required);
  if (!v) return;
  if (!v->is_boolean()) {
    Fail(Join(path, key), "must be true or false");
    return;
  }
  out = v->get<bool>();
}

bool LevelJson::ReadVec3(const Json& value, std::string_view field, float limit, glm::vec3& out) {
  bool good = value.is_array() && value.size() == 3;
  // `good` is part of the loop condition, so a value that isn't a list of three is never indexed.
  for (std::size_t i = 0; good && i < 3; ++i)
    good = value[i].is_number() && std::isfinite(value[i].get<double>()) && std::abs(value[i].get<double>()) <= limit;
  if (!good) {
    Fail(field, "must be [x, y, z] with each coordinate " + Range(-limit, limit));
    return false;
  }
  out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  return true;
}

void LevelJson::Vec3(const Json& parent, std::string_view path, const char* key, float limit, glm::vec3& out,
                     bool required) {
  if (const Json* v = Member(parent, path, key, required)) ReadVec3(*v, Join(path, key), limit, out);
}

void LevelJson::Points(const Json& parent, std::string_view path, const char* key, std::size_t min, std::size_t max,
                       float limit, std::vector<glm::vec3>& out, bool required) {
  const Json* list = Array(parent, path, key, required);
  if (!list) return;
  const std::string field = Join(path, key);
  if (list->size() < min || list->size() > max) {
    Fail(field, "must hold " + std::to_string(min) + " to " + std::to_string(max) + " points");
    return;
  }
  // Collected aside first: if the third point is bad, the error names the field with "[2]" and the
  // caller's list is left whole.
  std::vector<glm::vec3> points;
  for (std::size_t i = 0; i < list->size(); ++i) {
    glm::vec3 p{0.f};
    if (!ReadVec3((*list)[i], field + "[" + std::to_string(i) + "]", limit, p)) return;
    points.push_back(p);
  }
  out = std::move(points);
}

}  // namespace scenes
