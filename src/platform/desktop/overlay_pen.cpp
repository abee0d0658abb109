/*
 * Draws labels and buttons through the renderer and text cache given to Begin, which must run
 * first because both pointers start null. Button also stores its area and action, and Press
 * searches that list.
 */
#include "platform/desktop/overlay_pen.h"

#include "platform/desktop/gl_text_cache.h"
#include "platform/desktop/gl_ui_renderer.h"

namespace engine {

void OverlayPen::Label(const std::string& s, int px, glm::vec2 center, glm::vec4 color) {
  if (!text_->ready() || s.empty()) return;
  const GlTextCache::Entry* e = text_->Get(s, px);
  if (!e) return;
  const glm::vec2 half = glm::vec2(e->size) * 0.5f;
  // Rounding starts the texture on a whole pixel: 5 pixels wide, centred at 10.2, gives 7.7, so 8.
  const glm::vec2 min = glm::round(center - half);
  ui_->Textured(e->texture, min, min + glm::vec2(e->size), color);
}

void OverlayPen::LeftLabel(const std::string& s, int px, glm::vec2 leftCenter, glm::vec4 color) {
  if (!text_->ready() || s.empty()) return;
  const GlTextCache::Entry* e = text_->Get(s, px);
  if (!e) return;
  const glm::vec2 min = glm::round(leftCenter - glm::vec2(0.f, static_cast<float>(e->size.y) * 0.5f));
  ui_->Textured(e->texture, min, min + glm::vec2(e->size), color);
}

void OverlayPen::Button(const std::string& s, glm::vec2 min, glm::vec2 max, glm::vec4 fill,
                        std::function<void()> action, glm::vec4 frame) {
  ui_->Rect(min, max, fill);
  ui_->Frame(min, max, 2.f, frame);
  // The cast truncates: a 50-pixel-high button gets 22-pixel text.
  Label(s, static_cast<int>((max.y - min.y) * 0.45f), (min + max) * 0.5f, {1.f, 1.f, 1.f, 1.f});
  hits_.push_back({min, max, std::move(action)});
}

bool OverlayPen::Press(glm::vec2 p) const {
  // Earlier buttons win where areas overlap; edges count as inside.
  for (const Hit& h : hits_) {
    if (p.x >= h.min.x && p.x <= h.max.x && p.y >= h.min.y && p.y <= h.max.y) {
      // A copy: the action may redraw the screen's buttons.
      const std::function<void()> action = h.action;
      // The action may change hits_ and so invalidate h and the loop, hence the immediate return.
      action();
      return true;
    }
  }
  return false;
}

}  // namespace engine
