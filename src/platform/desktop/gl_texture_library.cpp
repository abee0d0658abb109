/*
 * Loads PNG files into mipmapped GL textures and hands out their ids by name. Get looks in the map
 * first and calls Load on a miss, so disk reads and uploads happen at the first request for a
 * name. Load checks the name, decodes the file, flips its rows and uploads them, and gives 0 on
 * failure. The stb_image code is compiled into this translation unit, so its implementation macro
 * must not be defined in a second one.
 */
#include "platform/desktop/gl_texture_library.h"

#include "platform/core/log.h"

#include <epoxy/gl.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

// A name is a file name in the folder, never a path out of it.
bool SafeName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  // The dot is refused too, so "wood.png" fails: Load appends the extension itself.
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

}  // namespace

// Needs the GL context that made the textures to be current still; entries holding 0 are failed
// names with nothing to delete.
GlTextureLibrary::~GlTextureLibrary() {
  for (auto& [name, id] : textures_)
    if (id) glDeleteTextures(1, &id);
}

unsigned GlTextureLibrary::Get(const std::string& name) {
  if (name.empty()) return 0;
  const auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  const unsigned id = Load(name);
  // A failed load is stored as 0 as well, which keeps the file from being tried, and the warning
  // logged, again on each request.
  textures_.emplace(name, id);
  return id;
}

unsigned GlTextureLibrary::Load(const std::string& name) {
  if (!SafeName(name)) {
    Log::Warning("texture '" + name + "': a texture name is letters, digits, '_' and '-'; drawn untextured");
    return 0;
  }
  const std::string path = folder_ + "/" + name + ".png";
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand any PNG to RGBA, so the sizes below can count four bytes a pixel
  // whatever `channels` reports.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    Log::Warning("texture '" + name + "': cannot read " + path + " (" + stbi_failure_reason() + "); drawn untextured");
    return 0;
  }
  // PNG rows run top-down; GL's v runs bottom-up.
  std::vector<unsigned char> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  // With h = 4, file row 0 lands in row 3 and file row 3 in row 0.
  for (int y = 0; y < h; ++y)
    std::memcpy(rows.data() + static_cast<std::size_t>(h - 1 - y) * stride, pixels + static_cast<std::size_t>(y) * stride,
                stride);
  stbi_image_free(pixels);
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // The rows are packed without padding; this setting is context-wide and stays at 1 afterwards.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // Must follow the upload, since the smaller levels are computed from level 0, and the minifying
  // filter below needs them.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Bilinear within the nearest mip level: a software renderer pays for
  // every sample, and blending two levels doubles them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A first-time Get therefore leaves no 2D texture bound on the active unit, so callers bind
  // after calling it.
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

}  // namespace engine
