#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GlTextCache;
class GlUiRenderer;

// What the window's own screens draw with (the overlay's adverts and dialog,
// the controls screen): centred labels and framed buttons whose pressed areas
// are remembered for the next press. Screen pixels, origin bottom-left.
class OverlayPen {
 public:
  struct Hit {
    glm::vec2 min;
    glm::vec2 max;
    std::function<void()> action;
  };

  void Begin(GlUiRenderer& ui, GlTextCache& text) {
    ui_ = &ui;
    text_ = &text;
    hits_.clear();
  }
  GlUiRenderer& ui() { return *ui_; }

  void Label(const std::string& s, int px, glm::vec2 center, glm::vec4 color);
  // A label whose left edge is at x.
  void LeftLabel(const std::string& s, int px, glm::vec2 leftCenter, glm::vec4 color);
  void Button(const std::string& s, glm::vec2 min, glm::vec2 max, glm::vec4 fill, std::function<void()> action,
              glm::vec4 frame = {1.f, 1.f, 1.f, 1.f});
  // Forgets the buttons drawn so far (a modal screen covers them).
  void ClearHits() { hits_.clear(); }
  // Runs the action of the button under the point; false when there is none.
  bool Press(glm::vec2 point) const;

 private:
  GlUiRenderer* ui_ = nullptr;
  GlTextCache* text_ = nullptr;
  std::vector<Hit> hits_;
};

}  // namespace engine
