#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace scenes {

// Reads typed values out of a level data file and keeps the first problem,
// named by file and field ("levels/city_1.json: pickup.zone.size: ..."), so
// a reader can read on and check once at the end. A value that fails keeps
// what the caller had in it. It never throws.
class LevelJson {
 public:
  using Json = nlohmann::json;

  explicit LevelJson(std::string file) : file_(std::move(file)) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(std::string_view field, std::string_view message);

  // The member `key` of `parent` (an object) or null when it is absent; an
  // absent required member, or one of the wrong kind, fails.
  const Json* Member(const Json& parent, std::string_view path, const char* key, bool required = true);
  const Json* Object(const Json& parent, std::string_view path, const char* key, bool required = true);
  const Json* Array(const Json& parent, std::string_view path, const char* key, bool required = true);

  void Number(const Json& parent, std::string_view path, const char* key, float min, float max, float& out,
              bool required = true);
  void Int(const Json& parent, std::string_view path, const char* key, int min, int max, int& out,
           bool required = true);
  void Bool(const Json& parent, std::string_view path, const char* key, bool& out, bool required = true);
  // [x, y, z] with every coordinate within +-limit.
  void Vec3(const Json& parent, std::string_view path, const char* key, float limit, glm::vec3& out,
            bool required = true);
  // [[x, y, z], ...] with a count between min and max.
  void Points(const Json& parent, std::string_view path, const char* key, std::size_t min, std::size_t max,
              float limit, std::vector<glm::vec3>& out, bool required = true);

  // The value itself as [x, y, z] (for array elements).
  bool ReadVec3(const Json& value, std::string_view field, float limit, glm::vec3& out);

  static std::string Join(std::string_view path, std::string_view key);

 private:
  std::string file_;
  std::string error_;
};

}  // namespace scenes
