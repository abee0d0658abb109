/*
 * Walks the canvases and turns their images and texts into quads and shapes for the UI renderer.
 * Paint stores the renderer, the text cache and the clock in members that the other methods read,
 * so it has to be the way in. Rects are multiplied by the root canvas's scale factor to become
 * screen pixels, with y running up. PaintImage takes the first source that fits: a partial fill, a
 * run-time picture, a render texture, a registered painter, then a plain rect. Uploaded pictures
 * stay in uploads_ between frames, keyed by address, with a weak pointer to tell whether the
 * picture still lives.
 */
#include "platform/desktop/gl_canvas_painter.h"

#include "platform/core/engine.h"
#include "platform/desktop/gl_text_cache.h"
#include "platform/desktop/gl_ui_renderer.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite_painters.h"
#include "platform/media/sprite.h"
#include "platform/media/texture_2d.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"

#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The object's turn about the screen's axis, radians anticlockwise.
float ScreenAngle(const Image& image) {
  // The rotation about z taken from the quaternion. A quarter turn has w = z = 0.707, which gives
  // atan2(1, 0), or pi/2.
  const glm::quat q = image.transform().rotation();
  return std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
}

// Takes the first selectable on the graphic's own object that targets this graphic or has no
// target. One that targets another graphic is passed over, and without a match white leaves the
// colour as it is.
glm::vec4 TintOf(const Graphic& graphic) {
  for (Selectable* s : graphic.gameObject().GetComponents<Selectable>()) {
    const Graphic* target = s->targetGraphic.get();
    if (!target || target == &graphic) return s->tintColor();
  }
  return glm::vec4(1.f);
}

}  // namespace

unsigned GlCanvasPainter::TextureFor(const std::shared_ptr<Texture2D>& texture) {
  // A picture not seen before gets an empty entry here, which then passes through all three steps
  // below: reset, creation and upload.
  Upload& upload = uploads_[texture.get()];
  // The UI renderer batches against the texture it bound last: put it back after uploading.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  if (upload.texture.lock() != texture) {
    // A new picture at the address of a freed one.
    if (upload.id) glDeleteTextures(1, &upload.id);
    // The entry holds the picture weakly, so the cache does not keep it alive and
    // DropUnusedTextures can see when it has gone.
    upload = Upload{texture, 0, 0};
  }
  if (!upload.id) {
    glGenTextures(1, &upload.id);
    glBindTexture(GL_TEXTURE_2D, upload.id);
    // GL's default minifying filter expects mipmaps. No mipmaps are made here, so the texture
    // would be incomplete without this setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // A changed apply count means new pixels. The test for 0 makes sure of the first upload even
  // when the picture's own count is still 0.
  if (upload.applied != texture->applyCount() || upload.applied == 0) {
    glBindTexture(GL_TEXTURE_2D, upload.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->GetPixels().data());
    upload.applied = texture->applyCount();
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return upload.id;
}

void GlCanvasPainter::DropUnusedTextures() {
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.texture.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      // erase returns the next entry; stepping on from the erased one would use an invalid
      // iterator.
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlCanvasPainter::Paint(Engine& engine, GlUiRenderer& ui, GlTextCache& text) {
  ui_ = &ui;
  text_ = &text;
  DropUnusedTextures();
  // Read once a frame, so all painters move by the same time.
  clock_ = engine.time.realtimeSinceStartup;
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
  // Stable, so canvases with equal sorting order keep the order in which the engine returned them.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // Nested canvases are reached through their parents and use the root's scale. Starting from them
  // as well would draw them twice.
  for (Canvas* c : roots) PaintObject(c->gameObject(), c->scaleFactor());
}

void GlCanvasPainter::PaintObject(const GameObject& object, float scale) {
  // An inactive object hides its whole subtree, whereas a disabled component below hides just
  // itself.
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components()) {
    if (!component->enabled() || component->IsPendingDestroy()) continue;
    if (auto* image = dynamic_cast<const Image*>(component.get()))
      PaintImage(*image, scale);
    else if (auto* label = dynamic_cast<const Text*>(component.get()))
      PaintText(*label, scale);
  }
  for (const auto& child : object.children()) PaintObject(*child, scale);
}

void GlCanvasPainter::PaintImage(const Image& image, float scale) {
  const RectTransform* rt = image.rectTransform();
  if (!rt) return;
  const UiRect r = rt->WorldRect();
  const glm::vec2 min = r.min * scale, max = r.max * scale;
  // Also drops rects with a zero or negative size.
  if (max.x - min.x < 0.5f || max.y - min.y < 0.5f) return;
  const glm::vec4 tint = TintOf(image);
  glm::vec4 color = image.color * tint;
  // Replaces the alpha multiplied in above. The cut-off below is about one step of an 8-bit
  // channel.
  color.a = image.EffectiveAlpha() * tint.a;
  if (color.a <= 0.004f) return;

  // A partial fill ends in this block as flat colour, even if the image has a picture or a
  // painter. At 1 it goes on to the choices below.
  if (image.type == ImageType::Filled && image.fillAmount() < 1.f) {
    if (image.fillAmount() <= 0.f) return;
    const float f = image.fillAmount();
    if (image.fillMethod == FillMethod::Horizontal) {
      // An odd origin means the right side. Adding 2 folds negative values in: -1 % 2 is -1, plus
      // 2 is 1. With a fill of 0.25, a rect 200 wide gets its right 50 pixels.
      const bool fromRight = (image.fillOrigin % 2 + 2) % 2 == 1;
      const float w = (max.x - min.x) * f;
      ui_->Rect(fromRight ? glm::vec2{max.x - w, min.y} : min, fromRight ? max : glm::vec2{min.x + w, max.y}, color);
    } else if (image.fillMethod == FillMethod::Vertical) {
      const bool fromTop = (image.fillOrigin % 2 + 2) % 2 == 1;
      const float h = (max.y - min.y) * f;
      ui_->Rect(fromTop ? glm::vec2{min.x, max.y - h} : min, fromTop ? max : glm::vec2{max.x, min.y + h}, color);
    } else {
      // Radial fills: cells of the rect the fill covers, fine enough to read as a sweep.
      constexpr int kCells = 40;
      const glm::vec2 cell = (max - min) / static_cast<float>(kCells);
      for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells;) {
          // Each cell is tested at its centre.
          const glm::vec2 uv{(static_cast<float>(i) + 0.5f) / kCells, (static_cast<float>(j) + 0.5f) / kCells};
          if (!image.FillCovers(uv)) {
            ++i;
            continue;
          }
          int run = i + 1;  // merge covered cells of a row into one quad
          while (run < kCells &&
                 image.FillCovers({(static_cast<float>(run) + 0.5f) / kCells, uv.y}))
            ++run;
          // If cells 5 to 11 are covered, run stops at 12 and one quad spans 5 to 12. The scan
          // goes on from there.
          ui_->Rect(min + cell * glm::vec2(i, j), min + cell * glm::vec2(run, j + 1), color);
          i = run;
        }
      }
    }
    return;
  }

  if (const Sprite* picture = image.runtimeSprite.get(); picture && picture->texture()) {
    const Texture2D& pixels = *picture->texture();
    const glm::vec2 size(static_cast<float>(pixels.width()), static_cast<float>(pixels.height()));
    // In a texture 100 rows high, a cut from y 20 to 60 gives v 0.6 at the quad's top and 0.2 at
    // its bottom.
    const PixelRect& cut = picture->rect();
    // Texture rows run bottom-up; the quad's first texture row is its top.
    ui_->Textured(TextureFor(picture->texture()), min, max, color, glm::vec2(cut.x, cut.yMax()) / size,
                  glm::vec2(cut.xMax(), cut.y) / size);
    return;
  }
  if (image.texture) {
    const unsigned id = textureOf ? textureOf(*image.texture) : 0U;
    if (id != 0U) {
      // Render textures are stored bottom row first, as the screen is. A
      // negative x scale shows the picture the other way round (a mirror).
      const bool flip = image.transform().localScale.value().x < 0.f;
      ui_->Textured(id, min, max, color, {flip ? 1.f : 0.f, 1.f}, {flip ? 0.f : 1.f, 0.f});
      ui_->Frame(min, max, 4.f, glm::vec4(0.f, 0.f, 0.f, color.a * 0.8f));
    } else {
      // No picture yet: a half-transparent black rect holds the place and fades with the image.
      ui_->Rect(min, max, glm::vec4(0.f, 0.f, 0.f, color.a * 0.5f));
    }
    return;
  }

  if (sprites && !image.sprite.empty()) {
    if (const SpritePainter* painter = sprites->Find(image.sprite)) {
      // The painter draws through *this, so its shapes come back to the overrides below. The
      // colour already includes the tint, which is also passed separately.
      const SpriteArea area{min, max, color, tint, ScreenAngle(image), clock_};
      (*painter)(*this, area);
      return;
    }
  }
  ui_->Rect(min, max, color);
}

void GlCanvasPainter::Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color) { ui_->Rect(min, max, color); }

void GlCanvasPainter::Frame(glm::vec2 min, glm::vec2 max, float width, glm::vec4 color) {
  ui_->Frame(min, max, width, color);
}

void GlCanvasPainter::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
  ui_->Triangle(a, b, c, color);
}

void GlCanvasPainter::Circle(glm::vec2 centre, float radius, glm::vec4 color, float inner) {
  ui_->Circle(centre, radius, color, inner);
}

void GlCanvasPainter::Caption(const std::string& text, glm::vec2 centre, int pixels, glm::vec4 color) {
  if (!text_ || !text_->ready()) return;
  if (const GlTextCache::Entry* e = text_->Get(text, pixels)) {
    const glm::vec2 size(static_cast<float>(e->size.x), static_cast<float>(e->size.y));
    // Whole pixels keep the text sharp: 30 wide centred on 100.2 starts at 85, not 85.2.
    const glm::vec2 low = glm::round(centre - size * 0.5f);
    ui_->Textured(e->texture, low, low + size, color);
  }
}

void GlCanvasPainter::PaintText(const Text& text, float scale) {
  if (!text_->ready()) return;
  const RectTransform* rt = text.rectTransform();
  if (!rt) return;
  // Runs carry their own alpha; what the canvas groups add is the rest of the effective alpha.
  const float alpha = text.color.a > 0.001f ? text.EffectiveAlpha() / text.color.a : 1.f;
  // An own alpha of 0.5 and an effective one of 0.25 leave 0.5, so an opaque run is drawn at half
  // strength. An own alpha near zero takes 1 instead of being divided by.
  if (alpha <= 0.004f) return;
  const UiRect r = rt->WorldRect();
  const glm::vec2 min = r.min * scale, max = r.max * scale;
  const TextLayout layout = LayOutText(text, scale, max - min, *text_);
  const int px = layout.pixelSize;
  const std::vector<TextLine>& lines = layout.lines;

  const int lineHeight = text_->LineHeight(px);
  const float total = static_cast<float>(lineHeight) * static_cast<float>(lines.size());
  const int a = static_cast<int>(text.alignment);
  // Alignments count along the rows: 5 is column 2, row 1, so middle right.
  const int column = a % 3, row = a / 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
  // y is the top of the current line. Three lines of 20 in the middle of a rect from 0 to 100
  // start at (0 + 100 + 60) / 2 = 80 and end at 20.
  float y = row == 0 ? max.y : row == 1 ? (min.y + max.y + total) * 0.5f : min.y + total;
  for (const TextLine& line : lines) {
    const float w = static_cast<float>(LineWidth(line));
    float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - w) * 0.5f : max.x - w;
    for (const TextSegment& s : line) {
      if (s.text != " ") {
        if (const GlTextCache::Entry* e = text_->Get(s.text, px)) {
          glm::vec4 color = s.color;
          color.a *= alpha;
          const glm::vec2 topLeft{std::round(x), std::round(y)};
          ui_->Textured(e->texture, {topLeft.x, topLeft.y - static_cast<float>(e->size.y)},
                        {topLeft.x + static_cast<float>(e->size.x), topLeft.y}, color);
        }
      }
      // Advances even when nothing was drawn, so spaces and runs without a texture keep their
      // width.
      x += static_cast<float>(s.width);
    }
    y -= static_cast<float>(lineHeight);
  }
}

}  // namespace engine
