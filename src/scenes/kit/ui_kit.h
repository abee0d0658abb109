#pragma once

// The scene kit's UI pieces. Every piece is a definition struct with
// defaults, built under a parent by `Build(parent, def)`, and placed by one
// convention: the point of its parent it hangs from (anchor), its own point
// that sits there (pivot), the offset between the two and its size, all in
// canvas units of the 1920x1080 reference. `Place::Fill()` covers the parent.

#include "platform/ui/text.h"
#include "scenes/kit/ui_palette.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace scenes::kit {

// Points of a rect: (0,0) bottom left to (1,1) top right.
inline constexpr glm::vec2 kBottomLeft{0.f, 0.f}, kBottom{0.5f, 0.f}, kBottomRight{1.f, 0.f};
inline constexpr glm::vec2 kLeft{0.f, 0.5f}, kCentre{0.5f, 0.5f}, kRight{1.f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.f, 1.f}, kTop{0.5f, 1.f}, kTopRight{1.f, 1.f};

struct Place {
  glm::vec2 anchor = kCentre;
  glm::vec2 pivot = kCentre;
  glm::vec2 offset{0.f};  // from the anchor to the pivot
  glm::vec2 size{100.f};
  bool fill = false;      // covers the parent; the rest is ignored

  // Hung from a point of the parent by the same point of its own (a corner from a corner).
  static constexpr Place At(glm::vec2 point, glm::vec2 offset, glm::vec2 size) { return {point, point, offset, size}; }
  // Its centre at an offset from the parent's centre.
  static constexpr Place Centred(glm::vec2 offset, glm::vec2 size) { return {kCentre, kCentre, offset, size}; }
  static constexpr Place Fill() { return {kCentre, kCentre, {0.f, 0.f}, {0.f, 0.f}, true}; }
};

// A UI object with a rect and nothing drawn: a group, a layer, a container.
struct PanelDef {
  std::string name;
  Place place = Place::Fill();
  bool active = true;
};

// A picture, or a plain rect in its colour when the sprite is empty.
struct ImageDef {
  std::string name;
  Place place = Place::Fill();
  glm::vec4 color = palette::kWhite;
  std::string sprite;
  bool takesTaps = false;  // decoration unless it should catch the pointer
  bool preserveAspect = false;
  bool active = true;
};

// A text in its box; it shrinks to fit the box when it would not.
struct TextDef {
  std::string name;
  Place place = Place::Fill();
  std::string text;
  int fontSize = 36;
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
  glm::vec4 color = palette::kText;
  bool active = true;
};

// A button: its face picture, an optional icon over it and a caption. With
// an icon the caption sits under it; without, it fills the face.
struct ButtonDef {
  std::string name;  // the bound operation and its argument: "ModeClick 1"
  Place place;
  std::string caption;
  glm::vec4 color = palette::kButton;
  std::string sprite = "button";
  std::string icon;
  int fontSize = 36;
  bool active = true;
};

engine::GameObject* Build(engine::GameObject& parent, const PanelDef& def);
engine::Image* Build(engine::GameObject& parent, const ImageDef& def);
engine::Text* Build(engine::GameObject& parent, const TextDef& def);
engine::Button* Build(engine::GameObject& parent, const ButtonDef& def);

// A full-screen panel, hidden, whose dim background takes every tap so nothing behind it can be pressed.
engine::GameObject* BuildModal(engine::GameObject& parent, const std::string& name,
                               glm::vec4 dim = palette::kModalDim);

}  // namespace scenes::kit
