/*
 * Turns strings into GL textures through SDL2_ttf and keeps them between frames. Init finds a font
 * file and proves it can be opened; after that Get returns a cached texture or renders one, with
 * fonts opened on demand by Font. Each hit stamps the entry with the current frame number, and
 * EndFrame, called once a frame, advances that number and deletes entries left unused. Texture
 * work and the destructor need a current GL context.
 */
#include "platform/desktop/gl_text_cache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <system_error>

namespace engine {

namespace {

constexpr int kMinSize = 4;
constexpr int kMaxSize = 256;

}  // namespace

GlTextCache::~GlTextCache() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

std::filesystem::path GlTextCache::FindSystemFont() {
  namespace fs = std::filesystem;
  const fs::path root = "/usr/share/fonts";
  const fs::path usual = root / "truetype/dejavu/DejaVuSans.ttf";
  std::error_code ec;
  if (fs::exists(usual, ec)) return usual;
  fs::path anyTtf;
  // The error_code overloads keep an unreadable or absent directory from throwing; the loop then
  // ends and the best find so far is returned. The first .ttf met is kept as a fallback while the
  // search for DejaVuSans.ttf goes on.
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.filename() == "DejaVuSans.ttf") return p;
    if (anyTtf.empty() && p.extension() == ".ttf") anyTtf = p;
  }
  return anyTtf;
}

bool GlTextCache::Init(std::string& error) {
  const std::filesystem::path path = FindSystemFont();
  if (path.empty()) {
    error = "no font found under /usr/share/fonts (install fonts-dejavu-core); the UI is drawn without text";
    return false;
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start SDL2_ttf: ") + TTF_GetError() + "; the UI is drawn without text";
    return false;
  }
  ttfStarted_ = true;
  fontPath_ = path;
  // Opening one size up front shows a broken font file at start; clearing the path afterwards
  // makes ready() false and Font return null.
  if (!Font(16)) {
    error = "cannot open the font " + path.string() + ": " + TTF_GetError() + "; the UI is drawn without text";
    fontPath_.clear();
    return false;
  }
  return true;
}

_TTF_Font* GlTextCache::Font(int pixelSize) {
  if (fontPath_.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
  auto it = fonts_.find(pixelSize);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  fonts_[pixelSize] = font;  // a failure is remembered as null, and not retried each frame
  return font;
}

const GlTextCache::Entry* GlTextCache::Get(const std::string& text, int pixelSize) {
  if (text.empty()) return nullptr;
  TTF_Font* font = Font(pixelSize);
  if (!font) return nullptr;
  // The key uses the clamped size, as Font does, so requests for 300 and 256 share one texture.
  const auto key = std::make_pair(text, std::clamp(pixelSize, kMinSize, kMaxSize));
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUse = frame_;
    return &it->second;
  }
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  // ABGR8888 is stored as R, G, B, A bytes on little-endian machines, matching GL_RGBA with
  // unsigned bytes below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(rendered);
  if (!rgba) return nullptr;
  Entry entry;
  entry.size = {rgba->w, rgba->h};
  entry.lastUse = frame_;
  glGenTextures(1, &entry.texture);
  glBindTexture(GL_TEXTURE_2D, entry.texture);
  // SDL may pad its rows; the row length is given in pixels, so the pitch is divided by 4 bytes.
  // It is reset after the upload because it is global GL state.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return &entries_.emplace(key, entry).first->second;
}

int GlTextCache::Measure(const std::string& text, int pixelSize) {
  TTF_Font* font = Font(pixelSize);
  if (!font || text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

int GlTextCache::LineHeight(int pixelSize) {
  TTF_Font* font = Font(pixelSize);
  return font ? TTF_FontLineSkip(font) : pixelSize;
}

void GlTextCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 survives while the counter is at most 130 and goes at 131.
    // The iterator returned by erase keeps the loop valid.
    if (frame_ - it->second.lastUse > 120) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
