/*
 * Compiles a vertex and a fragment source, links them into one program and sends uniform values to
 * it by name. Build stores the program only once linking has succeeded, so a failure leaves the
 * object as it was. The setters go through Location, which remembers the driver's answers per
 * name. They write to whichever program is bound, so Use must come before Set, and a GL context
 * must be current throughout, the destructor included.
 */
#include "platform/desktop/gl_shader.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so reading the log as a C string gives an empty text when the
    // driver reports length 0.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The shaders are still attached, so GL only marks them here and frees them together with the
  // program, or at once when the link failed and the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  // Locations belong to one program; numbers kept from an earlier one could address the wrong
  // uniforms.
  locations_.clear();
  return true;
}

void GlShader::Use() const { glUseProgram(program_); }

int GlShader::Location(const char* name) const {
  // Looking a name up in the driver costs far more than in our own table.
  auto it = locations_.find(name);
  // A name the program lacks gives -1, which is stored too; GL silently ignores writes to location
  // -1.
  if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
  return it->second;
}

void GlShader::Set(const char* name, int value) const { glUniform1i(Location(name), value); }
void GlShader::Set(const char* name, float value) const { glUniform1f(Location(name), value); }
void GlShader::Set(const char* name, const glm::vec2& value) const {
  glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlShader::Set(const char* name, const glm::vec3& value) const {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlShader::Set(const char* name, const glm::vec4& value) const {
  glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void GlShader::Set(const char* name, const glm::mat3& value) const {
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlShader::Set(const char* name, const glm::mat4& value) const {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
