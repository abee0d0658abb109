#pragma once

#include "platform/ui/text_layout.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine {

// Strings rendered once with SDL2_ttf into white textures (tinted when drawn)
// and kept while they are used; fonts opened per pixel size. Without a font
// file it stays unusable and the UI draws without text.
class GlTextCache : public TextMeasure {
 public:
  struct Entry {
    unsigned texture = 0;
    glm::ivec2 size{0};
    std::uint64_t lastUse = 0;
  };

  GlTextCache() = default;
  ~GlTextCache() override;
  GlTextCache(const GlTextCache&) = delete;
  GlTextCache& operator=(const GlTextCache&) = delete;

  // The game's font: DejaVu Sans under /usr/share/fonts, else any TrueType font there.
  static std::filesystem::path FindSystemFont();

  // False with a message naming the missing font or the failure.
  bool Init(std::string& error);
  bool ready() const { return !fontPath_.empty(); }

  // Null for empty text or when there is no font.
  const Entry* Get(const std::string& text, int pixelSize);
  // Width in pixels, 0 without a font.
  int Measure(const std::string& text, int pixelSize) override;
  int LineHeight(int pixelSize) override;
  // Drops textures unused for a few frames.
  void EndFrame();

 private:
  _TTF_Font* Font(int pixelSize);

  std::filesystem::path fontPath_;
  bool ttfStarted_ = false;
  std::map<int, _TTF_Font*> fonts_;
  std::map<std::pair<std::string, int>, Entry> entries_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
