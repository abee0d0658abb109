#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// A dark backing behind a text that fades in and out with it (a subtitle
// track fades its text's alpha), so white words read on a bright scene and
// nothing shows while there are none.
class TextBacking : public engine::Component {
 public:
  const char* KindName() const override { return "TextBacking"; }

  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> backing;
  float alpha = 0.55f;  // the backing's alpha while the text is fully shown

  void LateUpdate() override;
};

}  // namespace game
