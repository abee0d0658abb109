/*
 * Creates the menu's UI pieces from two bases: Box, with a given centre and size, and Layer, which
 * stretches over its parent. The other functions add images, text or buttons to these, and larger
 * pieces such as Bar and CoinBox are put together from the smaller ones. Pictures, labels and bar
 * fills turn off raycastTarget, so that a tap on them goes to whatever lies behind.
 */
#include "scenes/main_menu_scene_widgets.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace scenes::menu_widgets {

namespace {
constexpr glm::vec4 kDim{0.f, 0.f, 0.f, 0.7f};
constexpr glm::vec4 kBarFrameColor{0.2f, 0.22f, 0.28f, 1.f};
constexpr glm::vec4 kBarFillColor{0.98f, 0.75f, 0.12f, 1.f};
}  // namespace

engine::GameObject* Box(const std::string& name, engine::GameObject& parent, glm::vec2 centre, glm::vec2 size) {
  auto* o = engine::GameObject::Create(name, &parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = centre;
  rect->sizeDelta = size;
  return o;
}

engine::GameObject* Layer(const std::string& name, engine::GameObject& parent, bool active) {
  auto* o = engine::GameObject::Create(name, &parent);
  o->AddComponent<engine::RectTransform>()->Stretch();
  o->SetActive(active);
  return o;
}

// Starts hidden. Unlike Picture it leaves raycastTarget alone, so the dimmed area can take taps
// meant for the screen beneath.
engine::GameObject* ModalPanel(const std::string& name, engine::GameObject& parent) {
  engine::GameObject* panel = Layer(name, parent, false);
  panel->AddComponent<engine::Image>()->color = kDim;
  return panel;
}

engine::Image* Picture(const std::string& name, engine::GameObject& parent, glm::vec2 centre, glm::vec2 size,
                       glm::vec4 color, const std::string& sprite) {
  auto* image = Box(name, parent, centre, size)->AddComponent<engine::Image>();
  image->color = color;
  image->sprite = sprite;
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(const std::string& name, engine::GameObject& parent, const std::string& text, glm::vec2 centre,
                    glm::vec2 size, int fontSize) {
  auto* label = Box(name, parent, centre, size)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = kTextColor;
  label->raycastTarget = false;
  return label;
}

engine::Button* Button(const std::string& name, engine::GameObject& parent, const std::string& caption,
                       glm::vec2 centre, glm::vec2 size, glm::vec4 color) {
  engine::GameObject* o = Box(name, parent, centre, size);
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  image->sprite = "button";
  auto* button = o->AddComponent<engine::Button>();
  // An empty caption creates no "Label" child, so code that looks for one must allow for null. The
  // label ignores raycasts, leaving taps on the caption to the button's own image.
  if (!caption.empty()) Label("Label", *o, caption, {0.f, 0.f}, size, 36);
  return button;
}

engine::Button* TextButton(const std::string& name, engine::GameObject& parent, const std::string& text,
                           glm::vec2 offset, glm::vec2 size, glm::vec4 color, int fontSize) {
  engine::GameObject* o = Box(name, parent, offset, size);
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  image->sprite = "button";
  // Unlike in Button, the label is made even for empty text, so there is a child to fill in later,
  // and its font size is the caller's choice.
  Label("Label", *o, text, {0.f, 0.f}, size, fontSize);
  return o->AddComponent<engine::Button>();
}

// Returns the fill, not the frame: "Speed" gives an object "SpeedFrame" with a stretched child
// "Speed". The fill amount is not set here, so the caller has to set it.
engine::Image* Bar(const std::string& name, engine::GameObject& parent, glm::vec2 centre, glm::vec2 size) {
  engine::Image* frame = Picture(name + "Frame", parent, centre, size, kBarFrameColor);
  auto* fill = Layer(name, frame->gameObject())->AddComponent<engine::Image>();
  fill->color = kBarFillColor;
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->raycastTarget = false;
  return fill;
}

void CoinBox(const std::string& name, engine::GameObject& parent, glm::vec2 centre, glm::vec2 size) {
  engine::GameObject* box = Box(name, parent, centre, size);
  Picture("Background", *box, {0.f, 0.f}, size, kPanelColor, "panel");
  // The icon scales with the box's height and keeps to its left end. For a 300 by 100 box it is 78
  // wide, centred at -150 + 55 = -95, which leaves 16 units to the left edge.
  Picture("CoinIcon", *box, {-size.x * 0.5f + size.y * 0.55f, 0.f}, {size.y * 0.78f, size.y * 0.78f}, kCoinColor, "coin");
}

// Unlike Picture, this keeps the image's default colour and raycastTarget.
engine::Image* Backdrop(const std::string& name, engine::GameObject& parent, const std::string& sprite) {
  auto* image = Layer(name, parent)->AddComponent<engine::Image>();
  image->sprite = sprite;
  return image;
}

// Draws only the strip; the caller adds the title text, and adds it afterwards. The object name is
// fixed, so two bars under one parent cannot be told apart by name.
void TitleBar(engine::GameObject& parent, glm::vec2 centre, glm::vec2 size) {
  Picture("TitleBar", parent, centre, size, kTitleBarColor, "panel");
}

}  // namespace scenes::menu_widgets
