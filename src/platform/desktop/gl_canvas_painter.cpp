/*
 * Paints the engine's canvases by walking their objects and issuing quads, circles, triangles and
 * text pictures to the UI renderer. Paint drops stale textures, sorts the root canvases and visits
 * each tree parent first, so children land on top. An image is drawn as a partial fill, a runtime
 * sprite, a live texture, or a shape chosen from its sprite name, in that order. Text is broken
 * into measured words and laid out in its rect. The renderer, text cache and clock are stored by
 * Paint and used by the methods below it.
 */
#include "platform/desktop/gl_canvas_painter.h"

#include "platform/core/engine.h"
#include "platform/desktop/gl_text_cache.h"
#include "platform/desktop/gl_ui_renderer.h"
#include "platform/desktop/menu_icon_painter.h"
#include "platform/desktop/road_sign_painter.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/media/sprite.h"
#include "platform/media/texture_2d.h"
#include "platform/ui/text.h"

#include <epoxy/gl.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The word must be in lower case, as IconFor lowers the sprite name before it asks.
bool Has(const std::string& lower, const char* word) { return lower.find(word) != std::string::npos; }

// A fixed pseudo-random number in [0, 1) for an index.
float Scatter(unsigned n) {
  // Unsigned arithmetic wraps around, which the mixing relies on. The result depends on the index
  // alone, so a pattern built from it is the same in each frame.
  n = (n << 13U) ^ n;
  n = n * (n * n * 15731U + 789221U) + 1376312589U;
  return static_cast<float>(n & 0x7fffffffU) / static_cast<float>(0x7fffffff);
}

// The object's turn about the screen's axis, radians anticlockwise.
float ScreenAngle(const Image& image) {
  // Takes the z turn out of the world rotation. For a quarter turn w and z are both 0.707, giving
  // atan2(1, 0), which is 90 degrees.
  const glm::quat q = image.transform().rotation();
  return std::atan2(2.f * (q.w * q.z + q.x * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
}

// Looks only at selectables on the graphic's own object and passes over those that target another
// graphic. The first match wins; white leaves the colour unchanged when there is none.
glm::vec4 TintOf(const Graphic& graphic) {
  for (Selectable* s : graphic.gameObject().GetComponents<Selectable>()) {
    const Graphic* target = s->targetGraphic.get();
    if (!target || target == &graphic) return s->tintColor();
  }
  return glm::vec4(1.f);
}

// One word, or a single space, with its measured width in pixels. Spaces are separate segments so
// they can be trimmed at a line's end.
struct Segment {
  std::string text;
  glm::vec4 color;
  int width = 0;
};
using Line = std::vector<Segment>;

int LineWidth(const Line& line) {
  int w = 0;
  for (const Segment& s : line) w += s.width;
  return w;
}

}  // namespace

// Chooses a shape by the first word found in the name, so the order of the tests matters. For
// example "brake_pedal" must meet "pedal" before "brake", and "steering" contains "ring", so
// "steer" is tested first. The camera needs the whole name to match, so "camera_left" becomes a
// left arrow.
GlCanvasPainter::Icon GlCanvasPainter::IconFor(const std::string& sprite) {
  std::string s = sprite;
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (s.empty()) return Icon::None;
  if (Has(s, "pointer")) return Icon::Pointer;
  if (Has(s, "pedal")) return Icon::Pedal;
  if (Has(s, "gear_reverse")) return Icon::GearReverse;
  if (Has(s, "gear_drive")) return Icon::GearDrive;
  if (Has(s, "drops")) return Icon::Drops;
  if (s == "camera") return Icon::Camera;
  if (Has(s, "pause")) return Icon::Pause;
  if (Has(s, "play") || Has(s, "next")) return Icon::Triangle;
  if (Has(s, "close") || Has(s, "cross")) return Icon::Cross;
  if (Has(s, "left") || Has(s, "back")) return Icon::ArrowLeft;
  if (Has(s, "right")) return Icon::ArrowRight;
  if (Has(s, "up") || Has(s, "accel") || Has(s, "race")) return Icon::ArrowUp;
  if (Has(s, "down") || Has(s, "brake")) return Icon::ArrowDown;
  if (Has(s, "steer") || Has(s, "wheel")) return Icon::SteeringWheel;
  if (Has(s, "ring")) return Icon::Ring;
  if (Has(s, "circle") || Has(s, "round") || Has(s, "knob") || Has(s, "dot") || Has(s, "horn")) return Icon::Circle;
  return Icon::None;
}

// Returns the GL texture for a picture, uploading it only when needed. Entries are keyed by
// address and hold a weak pointer, so the cache does not keep a picture alive. It needs a current
// GL context.
unsigned GlCanvasPainter::TextureFor(const std::shared_ptr<Texture2D>& texture) {
  Upload& upload = uploads_[texture.get()];
  // The UI renderer batches against the texture it bound last: put it back after uploading.
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  // A new entry also comes through here, since its weak pointer is empty; it then has no id to
  // delete and gets one below.
  if (upload.texture.lock() != texture) {
    // A new picture at the address of a freed one.
    if (upload.id) glDeleteTextures(1, &upload.id);
    upload = Upload{texture, 0, 0};
  }
  if (!upload.id) {
    glGenTextures(1, &upload.id);
    glBindTexture(GL_TEXTURE_2D, upload.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // The apply count tells whether the pixels changed since the last upload. The test for 0 forces
  // the first upload even when the picture's own count is still 0. The whole image is sent again,
  // so a changed size is handled as well.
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

// Frees the GL textures of pictures that no longer exist. Erase returns the next entry, so the
// iterator moves on only when nothing was removed.
void GlCanvasPainter::DropUnusedTextures() {
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (it->second.texture.expired()) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

// Only enabled root canvases start a walk; nested ones are reached through their parents. The sort
// is stable, so canvases of equal order keep the order they were found in, and higher orders paint
// on top.
void GlCanvasPainter::Paint(Engine& engine, GlUiRenderer& ui, GlTextCache& text) {
  ui_ = &ui;
  text_ = &text;
  DropUnusedTextures();
  clock_ = engine.time.realtimeSinceStartup;
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : roots) PaintObject(c->gameObject(), c->scaleFactor());
}

// An inactive object hides its whole subtree, while a disabled component hides only itself. Nested
// canvases are painted at the root's scale and in tree order.
void GlCanvasPainter::PaintObject(const GameObject& object, float scale) {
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
  // Rects under half a pixel wide or high are skipped, which also covers empty and inverted ones.
  if (max.x - min.x < 0.5f || max.y - min.y < 0.5f) return;
  const glm::vec4 tint = TintOf(image);
  glm::vec4 color = image.color * tint;
  // The alpha is replaced, not multiplied, so the image's own alpha is not applied on top of the
  // effective one.
  color.a = image.EffectiveAlpha() * tint.a;
  if (color.a <= 0.004f) return;

  // A partial fill is painted in flat colour, without the image's picture or icon. At a full fill
  // the image goes on to the ordinary drawing below.
  if (image.type == ImageType::Filled && image.fillAmount() < 1.f) {
    if (image.fillAmount() <= 0.f) return;
    const float f = image.fillAmount();
    if (image.fillMethod == FillMethod::Horizontal) {
      // Adding 2 before the second remainder makes negative odd origins count as 1 too. From the
      // right, a fill of 0.25 on a rect from 0 to 200 covers 150 to 200.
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
          // Coverage is tested at the cell's centre, so the first cell is sampled at 0.0125.
          const glm::vec2 uv{(static_cast<float>(i) + 0.5f) / kCells, (static_cast<float>(j) + 0.5f) / kCells};
          if (!image.FillCovers(uv)) {
            ++i;
            continue;
          }
          int run = i + 1;  // merge covered cells of a row into one quad
          while (run < kCells &&
                 image.FillCovers({(static_cast<float>(run) + 0.5f) / kCells, uv.y}))
            ++run;
          // One quad spans the run: if columns 3 to 9 are covered, it reaches from the left edge
          // of 3 to that of 10, and the scan resumes at 10.
          ui_->Rect(min + cell * glm::vec2(i, j), min + cell * glm::vec2(run, j + 1), color);
          i = run;
        }
      }
    }
    return;
  }

  if (const Sprite* picture = image.runtimeSprite.get(); picture && picture->texture()) {
    const Texture2D& pixels = *picture->texture();
    // Turns the sprite's pixel rect into texture coordinates. In a 64x64 texture, a cut with x 0
    // to 32 and y 32 to 64 gives (0, 1) for the top left and (0.5, 0.5) for the bottom right.
    const glm::vec2 size(static_cast<float>(pixels.width()), static_cast<float>(pixels.height()));
    const PixelRect& cut = picture->rect();
    // Texture rows run bottom-up; the quad's first texture row is its top.
    ui_->Textured(TextureFor(picture->texture()), min, max, color, glm::vec2(cut.x, cut.yMax()) / size,
                  glm::vec2(cut.xMax(), cut.y) / size);
    return;
  }
  if (image.texture) {
    // An id of 0, or no lookup function at all, means there is nothing to show yet, and a
    // half-transparent black panel takes its place.
    const unsigned id = textureOf ? textureOf(*image.texture) : 0U;
    if (id != 0U) {
      // Render textures are stored bottom row first, as the screen is.
      ui_->Textured(id, min, max, color, {0.f, 1.f}, {1.f, 0.f});
      ui_->Frame(min, max, 4.f, glm::vec4(0.f, 0.f, 0.f, color.a * 0.8f));
    } else {
      ui_->Rect(min, max, glm::vec4(0.f, 0.f, 0.f, color.a * 0.5f));
    }
    return;
  }

  // The two special painters get the first try, and either ends the work by returning true. The
  // general icons below are for names that both turn down.
  if (MenuIconPainter(*ui_, *text_).Paint(image, min, max, color, tint)) return;
  if (RoadSignPainter(*ui_, *text_).Paint(image.sprite, min, max, color.a)) return;

  const glm::vec2 c = (min + max) * 0.5f;
  const glm::vec2 half = (max - min) * 0.5f;
  // The smaller half side keeps round icons inside a rect that is not square.
  const float radius = std::min(half.x, half.y);
  switch (IconFor(image.sprite)) {
    case Icon::None: ui_->Rect(min, max, color); break;
    case Icon::Circle: ui_->Circle(c, radius, color); break;
    case Icon::Ring: ui_->Circle(c, radius, color, radius * 0.72f); ui_->Rect(c - glm::vec2(radius, radius * 0.08f), c + glm::vec2(radius, radius * 0.08f), color); break;
    case Icon::SteeringWheel: PaintSteeringWheel(c, radius, ScreenAngle(image), color); break;
    case Icon::Triangle: ui_->Triangle(c + glm::vec2(-radius * 0.6f, -radius * 0.7f), c + glm::vec2(radius * 0.8f, 0.f), c + glm::vec2(-radius * 0.6f, radius * 0.7f), color); break;
    case Icon::ArrowLeft: ui_->Triangle(c + glm::vec2(radius * 0.7f, -radius * 0.8f), c + glm::vec2(radius * 0.7f, radius * 0.8f), c + glm::vec2(-radius * 0.8f, 0.f), color); break;
    case Icon::ArrowRight: ui_->Triangle(c + glm::vec2(-radius * 0.7f, -radius * 0.8f), c + glm::vec2(radius * 0.8f, 0.f), c + glm::vec2(-radius * 0.7f, radius * 0.8f), color); break;
    case Icon::ArrowUp: ui_->Triangle(c + glm::vec2(-radius * 0.8f, -radius * 0.7f), c + glm::vec2(radius * 0.8f, -radius * 0.7f), c + glm::vec2(0.f, radius * 0.8f), color); break;
    case Icon::ArrowDown: ui_->Triangle(c + glm::vec2(-radius * 0.8f, radius * 0.7f), c + glm::vec2(0.f, -radius * 0.8f), c + glm::vec2(radius * 0.8f, radius * 0.7f), color); break;
    case Icon::Pause:
      ui_->Rect(c + glm::vec2(-radius * 0.6f, -radius * 0.7f), c + glm::vec2(-radius * 0.15f, radius * 0.7f), color);
      ui_->Rect(c + glm::vec2(radius * 0.15f, -radius * 0.7f), c + glm::vec2(radius * 0.6f, radius * 0.7f), color);
      break;
    case Icon::Pointer: {
      // An arrow head on a short stem, turned with the object about the screen's axis.
      const float angle = ScreenAngle(image);
      // At angle 0 up is (0, 1) and side is (1, 0). A quarter turn anticlockwise makes up (-1, 0),
      // so the arrow points left.
      const glm::vec2 up{-std::sin(angle), std::cos(angle)}, side{up.y, -up.x};
      auto at = [&](float u, float v) { return c + up * (radius * v) + side * (radius * u); };
      ui_->Circle(c, radius, color * glm::vec4(0.25f, 0.25f, 0.25f, 0.6f));
      ui_->Triangle(at(-0.6f, 0.05f), at(0.6f, 0.05f), at(0.f, 0.85f), color);
      ui_->Triangle(at(-0.2f, -0.7f), at(0.2f, -0.7f), at(0.2f, 0.1f), color);
      ui_->Triangle(at(-0.2f, -0.7f), at(0.2f, 0.1f), at(-0.2f, 0.1f), color);
      break;
    }
    case Icon::Pedal: {
      // A dark plate with ribs across it.
      const glm::vec4 plate = glm::vec4(glm::vec3(color) * 0.3f, color.a * 0.9f);
      const glm::vec4 rib = glm::vec4(glm::vec3(color) * 0.75f, color.a);
      ui_->Rect(min, max, plate);
      const float inset = (max.x - min.x) * 0.14f, h = max.y - min.y;
      for (int i = 0; i < 5; ++i) {
        // The ribs start at 0.14, 0.31, 0.48, 0.65 and 0.82 of the height; the last one ends at
        // 0.88, inside the plate.
        const float y = min.y + h * (0.14f + 0.17f * static_cast<float>(i));
        ui_->Rect({min.x + inset, y}, {max.x - inset, y + h * 0.06f}, rib);
      }
      break;
    }
    case Icon::GearReverse:
    case Icon::GearDrive: {
      ui_->Circle(c, radius, glm::vec4(glm::vec3(color) * 0.25f, color.a * 0.85f));
      ui_->Circle(c, radius, color, radius * 0.86f);
      if (text_ && text_->ready()) {
        const int px = std::max(8, static_cast<int>(radius * 1.1f));
        // Both gears share this case, so the name is looked up again to choose the letter. Without
        // a ready text cache only the disc and its ring are drawn.
        if (const GlTextCache::Entry* e = text_->Get(IconFor(image.sprite) == Icon::GearReverse ? "R" : "D", px)) {
          const glm::vec2 half = glm::vec2(e->size) * 0.5f;
          ui_->Textured(e->texture, glm::round(c - half), glm::round(c + half), color);
        }
      }
      break;
    }
    case Icon::Camera: {
      const glm::vec4 body = glm::vec4(glm::vec3(color) * 0.25f, color.a * 0.85f);
      ui_->Rect(c - glm::vec2(radius * 0.8f, radius * 0.5f), c + glm::vec2(radius * 0.8f, radius * 0.45f), body);
      ui_->Rect(c + glm::vec2(-radius * 0.3f, radius * 0.45f), c + glm::vec2(radius * 0.25f, radius * 0.65f), body);
      ui_->Circle(c - glm::vec2(0.f, radius * 0.03f), radius * 0.36f, color, radius * 0.24f);
      break;
    }
    case Icon::Drops: {
      // Drops on the glass: a fixed scatter of small rings and dots that
      // slide slowly down and wrap; the image's colour and alpha tint them.
      const glm::vec2 size = max - min;
      // Runs from 0 to 1 every 20 seconds. The remainder is taken in double precision before
      // narrowing, so a long run time does not make the motion coarse.
      const float drift = static_cast<float>(std::fmod(clock_, 20.0) / 20.0);
      for (unsigned i = 0; i < 70; ++i) {
        // Three neighbouring indices per drop give its place across, its starting height and its
        // radius, from 4 to 18 units.
        const float u = Scatter(i * 3U + 1U), v0 = Scatter(i * 3U + 2U), r = 4.f + 14.f * Scatter(i * 3U + 3U);
        const float speed = 0.2f + 0.8f * Scatter(i * 7U + 5U);
        // Subtracting the remainder from 1 makes drops fall as drift grows. A drop starting at 0.5
        // with speed 0.4 is at 0.3 when drift is 0.5; past the bottom it comes back at the top.
        const float v = 1.f - std::fmod(1.f - v0 + drift * speed, 1.f);
        const glm::vec2 at = min + size * glm::vec2(u, v);
        // Sizes follow the rect's height: at 1080 pixels a unit is 1.6 pixels, so radii run from
        // 6.4 to 28.8.
        const float scale = size.y / 1080.f * 1.6f;
        ui_->Circle(at, r * scale, color, r * scale * 0.55f);
        ui_->Circle(at + glm::vec2(-r, r) * (0.25f * scale), r * scale * 0.25f, glm::vec4(1.f, 1.f, 1.f, color.a));
      }
      break;
    }
    case Icon::Cross: {
      const float t = radius * 0.18f;
      // Each bar is a rectangle of two triangles, with d along it and n across it at a right
      // angle. For a radius of 100, d1 is about (57, 57) and n1 is (-18, 18), a bar about 160 long
      // and 51 wide.
      const glm::vec2 d1 = glm::normalize(glm::vec2(1.f, 1.f)) * radius * 0.8f, n1{-t, t};
      const glm::vec2 d2{-d1.x, d1.y}, n2{t, t};
      ui_->Triangle(c - d1 - n1, c + d1 - n1, c + d1 + n1, color);
      ui_->Triangle(c - d1 - n1, c + d1 + n1, c - d1 + n1, color);
      ui_->Triangle(c - d2 - n2, c + d2 - n2, c + d2 + n2, color);
      ui_->Triangle(c - d2 - n2, c + d2 + n2, c - d2 + n2, color);
      break;
    }
  }
}

void GlCanvasPainter::PaintSteeringWheel(glm::vec2 c, float radius, float angle, glm::vec4 color) {
  // A dark padded rim with light edges, and three spokes (left, right, down)
  // to a hub; the spokes turn with the wheel.
  const glm::vec4 dark = glm::vec4(glm::vec3(color) * 0.16f, color.a * 0.92f);
  const glm::vec4 mid = glm::vec4(glm::vec3(color) * 0.42f, color.a);
  ui_->Circle(c, radius, dark, radius * 0.76f);
  ui_->Circle(c, radius, color, radius * 0.955f);
  ui_->Circle(c, radius * 0.8f, color, radius * 0.76f);
  // The wheel's own axes, turned by the angle. Points given to at() are fractions of the radius
  // along them, so the spokes rotate without further work.
  const glm::vec2 right{std::cos(angle), std::sin(angle)}, up{-right.y, right.x};
  auto at = [&](float u, float v) { return c + (right * u + up * v) * radius; };
  // Builds a spoke that narrows from the hub to the rim. The half width goes from 0.2 to 0.11 of
  // the radius, and grow widens both ends alike.
  auto spoke = [&](glm::vec2 along, glm::vec2 across, glm::vec4 fill, float grow) {
    const float hub = 0.2f + grow, rim = 0.11f + grow;
    const glm::vec2 a = along * 0.18f + across * hub, b = along * 0.8f + across * rim;
    const glm::vec2 d = along * 0.18f - across * hub, e = along * 0.8f - across * rim;
    ui_->Triangle(at(a.x, a.y), at(b.x, b.y), at(e.x, e.y), fill);
    ui_->Triangle(at(a.x, a.y), at(e.x, e.y), at(d.x, d.y), fill);
  };
  const glm::vec2 spokes[][2] = {{{1.f, 0.f}, {0.f, 1.f}}, {{-1.f, 0.f}, {0.f, 1.f}}, {{0.f, -1.f}, {1.f, 0.f}}};
  // The wider light spokes are all painted before the narrower grey ones, leaving a light border
  // 0.035 of the radius wide. Painting spoke by spoke would let one border cover its neighbour's
  // fill near the hub.
  for (const auto& s : spokes) spoke(s[0], s[1], color, 0.035f);
  for (const auto& s : spokes) spoke(s[0], s[1], mid, 0.f);
  // The hub comes last to hide the inner ends of the spokes, whose farthest corners lie about
  // 0.296 of the radius from the centre, just inside 0.3.
  ui_->Circle(c, radius * 0.3f, color);
  ui_->Circle(c, radius * 0.26f, dark);
  ui_->Circle(c, radius * 0.12f, mid);
}

void GlCanvasPainter::PaintText(const Text& text, float scale) {
  if (!text_->ready()) return;
  const RectTransform* rt = text.rectTransform();
  if (!rt) return;
  // Runs carry their own alpha; what the canvas groups add is the rest of the effective alpha.
  const float alpha = text.color.a > 0.001f ? text.EffectiveAlpha() / text.color.a : 1.f;
  if (alpha <= 0.004f) return;
  const UiRect r = rt->WorldRect();
  const glm::vec2 min = r.min * scale, max = r.max * scale;
  // The font size is scaled and rounded to whole pixels, never below 4: size 14 at scale 1.5
  // becomes 21. Measuring and drawing must use the same px, or the words would not fit their
  // places.
  const int px = std::max(4, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
  const float boxWidth = std::max(1.f, max.x - min.x);

  // Break the runs into words and lay them out in lines that fit the rect.
  std::vector<Line> lines(1);
  const int spaceWidth = text_->Measure(" ", px);
  for (const TextRun& run : text.Runs()) {
    std::size_t start = 0;
    // The test allows start to equal the length, so a run that is empty or ends in a newline makes
    // one last pass with an empty word and then breaks. A closing newline therefore still adds a
    // line to the height.
    while (start <= run.text.size()) {
      std::size_t end = run.text.find_first_of(" \n", start);
      if (end == std::string::npos) end = run.text.size();
      const std::string word = run.text.substr(start, end - start);
      if (!word.empty()) {
        const int w = text_->Measure(word, px);
        Line& line = lines.back();
        const int used = LineWidth(line);
        // The used width includes the space before the word. In a box 100 wide, 80 used plus a
        // word of 30 makes 110, over the limit of 101, so a new line starts. A word too wide for
        // the box stays on an empty line and overflows.
        if (used > 0 && static_cast<float>(used + w) > boxWidth + 1.f) lines.emplace_back();
        // The last line is fetched again because adding a line can move the vector's storage and
        // leave the earlier reference dangling.
        lines.back().push_back({word, run.color, w});
      }
      if (end >= run.text.size()) break;
      if (run.text[end] == '\n')
        lines.emplace_back();
      else if (!lines.back().empty())
        lines.back().push_back({" ", run.color, spaceWidth});
      start = end + 1;
    }
  }
  // Trailing spaces, such as the one left behind when a word wraps, would push centred and
  // right-aligned lines to the left.
  for (Line& line : lines)
    while (!line.empty() && line.back().text == " ") line.pop_back();

  const int lineHeight = text_->LineHeight(px);
  const float total = static_cast<float>(lineHeight) * static_cast<float>(lines.size());
  const int a = static_cast<int>(text.alignment);
  // An alignment value of 5 gives column 2 and row 1, which is right-aligned and in the middle.
  const int column = a % 3, row = a / 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
  // y is the top of the first line. In a rect from 0 to 100, two lines of 20 centred in the middle
  // start at 70 and end at 30. Text taller than the rect is not clipped here.
  float y = row == 0 ? max.y : row == 1 ? (min.y + max.y + total) * 0.5f : min.y + total;
  for (const Line& line : lines) {
    const float w = static_cast<float>(LineWidth(line));
    float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - w) * 0.5f : max.x - w;
    for (const Segment& s : line) {
      if (s.text != " ") {
        if (const GlTextCache::Entry* e = text_->Get(s.text, px)) {
          glm::vec4 color = s.color;
          color.a *= alpha;
          // Only the drawn corner is rounded. x keeps its fraction, so rounding errors do not add
          // up along the line.
          const glm::vec2 topLeft{std::round(x), std::round(y)};
          ui_->Textured(e->texture, {topLeft.x, topLeft.y - static_cast<float>(e->size.y)},
                        {topLeft.x + static_cast<float>(e->size.x), topLeft.y}, color);
        }
      }
      // The pen moves on for spaces too, and for a word whose picture could not be had, so later
      // words keep their places.
      x += static_cast<float>(s.width);
    }
    y -= static_cast<float>(lineHeight);
  }
}

}  // namespace engine
