#pragma once

#include <string>
#include <unordered_map>

namespace engine {

// Surface textures by name, read from "<folder>/<name>.png" the first time a
// material asks for one, uploaded with mipmaps and a repeating sampler.
// A name without a readable file is reported once and draws untextured.
class GlTextureLibrary {
 public:
  GlTextureLibrary() = default;
  ~GlTextureLibrary();
  GlTextureLibrary(const GlTextureLibrary&) = delete;
  GlTextureLibrary& operator=(const GlTextureLibrary&) = delete;

  void SetFolder(std::string folder) { folder_ = std::move(folder); }
  // The GL texture for the name; 0 when there is none.
  unsigned Get(const std::string& name);
  std::size_t loadedCount() const { return textures_.size(); }

 private:
  unsigned Load(const std::string& name);

  std::string folder_;
  std::unordered_map<std::string, unsigned> textures_;  // 0 for a name that failed
};

}  // namespace engine
