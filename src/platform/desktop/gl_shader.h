/*
 * Declares the owner of one GL program: Build has to succeed before Use and the setters have an
 * effect, and copying is disabled because the destructor deletes the program.
 */
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace engine {

// One linked GLSL program with uniform setters by name.
class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // False with the compiler's or linker's message.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const;
  bool valid() const { return program_ != 0; }

  void Set(const char* name, int value) const;
  void Set(const char* name, float value) const;
  void Set(const char* name, const glm::vec2& value) const;
  void Set(const char* name, const glm::vec3& value) const;
  void Set(const char* name, const glm::vec4& value) const;
  void Set(const char* name, const glm::mat3& value) const;
  void Set(const char* name, const glm::mat4& value) const;

 private:
  int Location(const char* name) const;

  unsigned program_ = 0;
  // Filled by Location on first use of a name, hence mutable: the setters are const yet may add an
  // entry.
  mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
