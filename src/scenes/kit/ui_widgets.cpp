/*
 * Combines the kit's images and texts into larger pieces, building the background first and the
 * content after it, so that the content is drawn on top. Each function returns the part its caller
 * goes on to change or fill.
 */
#include "scenes/kit/ui_widgets.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "render/text_backing.h"

namespace scenes::kit {

engine::Image* BuildBar(engine::GameObject& parent, const std::string& name, const Place& place) {
  engine::Image* frame = Build(parent, ImageDef{.name = name + "Frame", .place = place, .color = palette::kGaugeFrame});
  // No place is given, so the fill covers the whole frame and moves with it as its child.
  engine::Image* fill = Build(frame->gameObject(), ImageDef{.name = name, .color = palette::kGauge});
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  return fill;
}

engine::GameObject* BuildCoinBox(engine::GameObject& parent, const std::string& name, const Place& place) {
  engine::GameObject* box = Build(parent, PanelDef{.name = name, .place = place});
  // The coin is sized from the place, so the place needs a real size; Place::Fill() carries zero.
  // A 300 by 100 box gets a 78 unit coin centred at x = -95, 16 units in from the left edge.
  const glm::vec2 size = place.size;
  Build(*box, ImageDef{.name = "Background", .color = palette::kPanel, .sprite = "panel"});
  Build(*box,
        ImageDef{.name = "CoinIcon",
                 .place = Place::Centred({-size.x * 0.5f + size.y * 0.55f, 0.f}, {size.y * 0.78f, size.y * 0.78f}),
                 .color = palette::kCoin,
                 .sprite = "coin"});
  return box;
}

engine::Text* BuildTitle(engine::GameObject& parent, const TextDef& def, glm::vec2 barSize) {
  Place bar = def.place;
  bar.size = barSize;
  Build(parent, ImageDef{.name = "TitleBar", .place = bar, .color = palette::kTitleBar, .sprite = "panel"});
  return Build(parent, def);
}

engine::Text* BuildSubtitle(engine::GameObject& parent, const TextDef& def) {
  // Starts with zero alpha; the TextBacking added below is given the full strength, 0.55, to work
  // with.
  engine::Image* backing = Build(parent, ImageDef{.name = def.name + "Backing",
                                                  .place = def.place,
                                                  .color = palette::kClear,
                                                  .sprite = "panel",
                                                  .active = def.active});
  engine::Text* text = Build(parent, def);
  auto* fades = backing->gameObject().AddComponent<game::TextBacking>();
  fades->text = text;
  fades->backing = backing;
  fades->alpha = palette::kBacking.a;
  return text;
}

}  // namespace scenes::kit
