#pragma once

#include "platform/desktop/desktop_controls_screen.h"
#include "platform/desktop/overlay_pen.h"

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
// labelled strips), the consent question as a two-button dialog, the help
// card listing the controls, and the controls screen that changes the keys.
// A full-screen advert, the dialog or the controls screen is modal: it takes
// every click while it shows.
class DesktopOverlay {
 public:
  // Lines of the help card; the app fills in its controls.
  std::vector<std::string> helpLines;
  bool helpVisible = false;
  // The help card's "Change keys" button; none when unset.
  std::function<void()> onOpenControls;
  DesktopControlsScreen controls;

  // Routes the consent form to the player.
  void Attach(ConsentSimulatedModule& consent);
  // Drawn as a strip while nothing else is (for example during a scene load); empty: none.
  void Draw(GlUiRenderer& ui, GlTextCache& text, AdSimulatedNetwork* ads, glm::ivec2 screen, float pointScale);
  // A press at a screen pixel (origin bottom-left). True when the overlay took it.
  bool HandlePress(glm::vec2 screenPixel);
  bool modal() const { return modal_ || controls.editor.visible(); }

 private:
  void DrawFullScreenAd(AdSimulatedNetwork& ads, glm::ivec2 screen);
  void DrawBanners(AdSimulatedNetwork& ads, glm::ivec2 screen, float pointScale);
  void DrawConsent(glm::ivec2 screen);
  void DrawHelp(glm::ivec2 screen);

  OverlayPen pen_;
  bool modal_ = false;
  std::function<void(int answer)> consentReply_;
};

}  // namespace engine
