#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {

class AdSimulatedNetwork;
class ConsentSimulatedModule;
class GlTextCache;
class GlUiRenderer;

// What the window draws over the game itself: the simulated network's test
// adverts (full-screen panels with a countdown and a close button, banners as
// labelled strips), the consent question as a two-button dialog, and the help
// card listing the controls. A full-screen advert or the dialog is modal: it
// takes every click while it shows.
class DesktopOverlay {
 public:
  // Lines of the help card; the app fills in its controls.
  std::vector<std::string> helpLines;
  bool helpVisible = false;

  // Routes the consent form to the player.
  void Attach(ConsentSimulatedModule& consent);
  // Drawn as a strip while nothing else is (for example during a scene load); empty: none.
  void Draw(GlUiRenderer& ui, GlTextCache& text, AdSimulatedNetwork* ads, glm::ivec2 screen, float pointScale);
  // A press at a screen pixel (origin bottom-left). True when the overlay took it.
  bool HandlePress(glm::vec2 screenPixel);
  bool modal() const { return modal_; }

 private:
  struct Hit {
    glm::vec2 min;
    glm::vec2 max;
    std::function<void()> action;
  };
  void Label(const std::string& s, int px, glm::vec2 center, glm::vec4 color);
  void Button(const std::string& s, glm::vec2 min, glm::vec2 max, glm::vec4 fill, std::function<void()> action);
  void DrawFullScreenAd(AdSimulatedNetwork& ads, glm::ivec2 screen);
  void DrawBanners(AdSimulatedNetwork& ads, glm::ivec2 screen, float pointScale);
  void DrawConsent(glm::ivec2 screen);
  void DrawHelp(glm::ivec2 screen);

  GlUiRenderer* ui_ = nullptr;
  GlTextCache* text_ = nullptr;
  std::vector<Hit> hits_;
  bool modal_ = false;
  std::function<void(int answer)> consentReply_;
};

}  // namespace engine
