/*
 * Turns definition structs into UI objects under a parent. Each Build makes its object through
 * Create, which places the rect and sets the active flag, then AddImage or AddText copies the
 * drawing fields onto it. A button reuses the same pieces: its own object carries the face image
 * and the Button, while the icon and label are children built by the other overloads.
 */
#include "scenes/kit/ui_kit.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace scenes::kit {

namespace {

// The share of an icon button's height its caption takes, under the icon.
constexpr float kIconCaptionShare = 0.3f;

engine::GameObject* Create(engine::GameObject& parent, const std::string& name, const Place& place, bool active) {
  auto* o = engine::GameObject::Create(name, &parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  if (place.fill) {
    rect->Stretch();
  } else {
    rect->anchorMin = rect->anchorMax = place.anchor;
    rect->pivot = place.pivot;
    rect->anchoredPosition = place.offset;
    rect->sizeDelta = place.size;
  }
  o->SetActive(active);
  return o;
}

// Reads just the drawing fields; name, place and active are used by Create, so a caller that
// already has an object leaves them at their defaults.
engine::Image* AddImage(engine::GameObject& o, const ImageDef& def) {
  auto* image = o.AddComponent<engine::Image>();
  image->color = def.color;
  image->sprite = def.sprite;
  image->raycastTarget = def.takesTaps;
  image->preserveAspect = def.preserveAspect;
  return image;
}

engine::Text* AddText(engine::GameObject& o, const TextDef& def) {
  auto* label = o.AddComponent<engine::Text>();
  label->text = def.text;
  label->fontSize = def.fontSize;
  label->alignment = def.alignment;
  label->color = def.color;
  // Taps go past the words to what lies behind them, such as a button's face.
  label->raycastTarget = false;
  label->bestFit = true;
  // The smallest size the fit may shrink to, capped by the size asked for: 36 gives 14 and 10
  // gives 10, so the minimum never exceeds the font size.
  label->minFontSize = std::min(def.fontSize, 14);
  return label;
}

}  // namespace

engine::GameObject* Build(engine::GameObject& parent, const PanelDef& def) {
  return Create(parent, def.name, def.place, def.active);
}

engine::Image* Build(engine::GameObject& parent, const ImageDef& def) {
  return AddImage(*Create(parent, def.name, def.place, def.active), def);
}

engine::Text* Build(engine::GameObject& parent, const TextDef& def) {
  return AddText(*Create(parent, def.name, def.place, def.active), def);
}

engine::Button* Build(engine::GameObject& parent, const ButtonDef& def) {
  engine::GameObject* o = Create(parent, def.name, def.place, def.active);
  AddImage(*o, {.color = def.color, .sprite = def.sprite, .takesTaps = true});
  auto* button = o->AddComponent<engine::Button>();
  const glm::vec2 size = def.place.fill ? glm::vec2(0.f) : def.place.size;
  if (!def.icon.empty()) {
    // The icon in a square over the caption's strip, or over the whole face without a caption.
    const float strip = def.caption.empty() ? 0.f : size.y * kIconCaptionShare;
    // On a 200 by 100 button with a caption the strip is 30 and the side min(200, 70) * 0.72 =
    // 50.4; raising the centre by 15 puts it midway in the 70 units above the strip.
    const float side = std::min(size.x, size.y - strip) * 0.72f;
    Build(*o, ImageDef{.name = "Icon",
                       .place = Place::Centred({0.f, strip * 0.5f}, {side, side}),
                       .sprite = def.icon});
    if (!def.caption.empty())
      Build(*o, TextDef{.name = "Label",
                        .place = Place::At(kBottom, {0.f, size.y * 0.04f}, {size.x * 0.96f, strip}),
                        .text = def.caption,
                        .fontSize = def.fontSize});
  } else if (!def.caption.empty()) {
    Build(*o, TextDef{.name = "Label", .text = def.caption, .fontSize = def.fontSize});
  }
  return button;
}

engine::GameObject* BuildModal(engine::GameObject& parent, const std::string& name, glm::vec4 dim) {
  engine::GameObject* panel = Build(parent, PanelDef{.name = name, .active = false});
  // The dim goes on the panel's own object, so pieces built under the panel are its children and
  // not siblings of the background.
  AddImage(*panel, {.color = dim, .takesTaps = true});
  return panel;
}

}  // namespace scenes::kit
