#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"

#include <glm/glm.hpp>

namespace engine {
class Image;
}

namespace game {

// Direction of a plain fade. At namespace scope because `FadeInOut` is also
// the name of the fader's operation.
enum FADE {
  FadeIn = 0,     // overlay from opaque to transparent: the scene appears
  FadeOut = 1,    // overlay from transparent to opaque: the scene disappears
  FadeInOut = 2,  // accepted by Fade, which does nothing with it
};

// Fades a full-screen overlay image between transparent and opaque, on game
// time. A fade-in-out goes to opaque, fires OnComplete at the fully opaque
// moment (callers swap what is behind the overlay then) and comes back.
//
// Callers that need the opaque moment remove every listener of OnComplete,
// add their one continuation, then call FadeInOut: the last registration
// before the opaque moment wins. A plain fade never fires OnComplete.
class UIFader : public engine::Component {
 public:
  const char* KindName() const override { return "UIFader"; }

  engine::Ref<engine::Image> img;
  engine::Signal<> OnComplete;

  void Fade(FADE fadeDir, float fadeDuration, float StartDelay);
  void FadeInOut(float fadeDuration, float StartDelay);

 private:
  engine::Routine FadeRoutine(float From, float To, float Duration, float StartDelay, bool DisableOnFinish);
  engine::Routine FadeInOutRoutine(float Duration, float StartDelay);
  // Writes the alpha with the remembered colour; skipped once the image is gone.
  void SetAlpha(const glm::vec4& colour, float alpha);
  void SetImageEnabled(bool enabled);
};

}  // namespace game
