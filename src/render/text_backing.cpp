/*
 * Late in the frame, sets the image's alpha to the text's own times the component's, or to zero
 * without words.
 */
#include "render/text_backing.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

void TextBacking::LateUpdate() {
  engine::Image* image = backing.get();
  if (!image) return;
  const engine::Text* words = text.get();
  // A text at half alpha with the default 0.55 gives a backing of 0.275.
  const float a = words && !words->text.empty() ? words->color.a * alpha : 0.f;
  if (image->color.a != a) image->color.a = a;
}

}  // namespace game
