/*
 * Builds the speed readout and the next-stop panel as one HUD group, then hands the widgets to the
 * two components that drive them. Small helpers create each rectangle, image and text, and both
 * components sit on the group's root. The panel starts hidden, while the speed readout shows zero
 * from the start.
 */
#include "scenes/level_driving_aids_builder.h"

#include "level/next_stop_pointer.h"
#include "level/speedometer_display.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

constexpr glm::vec2 kBottom{0.5f, 0.f}, kCentre{0.5f, 0.5f}, kLeft{0.f, 0.5f}, kRight{1.f, 0.5f};
constexpr glm::vec4 kBackColour{0.04f, 0.06f, 0.1f, 0.55f};
constexpr glm::vec4 kTrackColour{1.f, 1.f, 1.f, 0.18f};
constexpr glm::vec4 kGaugeColour{0.35f, 0.85f, 0.45f, 0.95f};
constexpr glm::vec4 kArrowColour{1.f, 0.8f, 0.15f, 1.f};
constexpr glm::vec4 kTextColour{1.f, 1.f, 1.f, 1.f};

engine::GameObject* Piece(const std::string& name, engine::GameObject& parent, glm::vec2 corner, glm::vec2 position,
                          glm::vec2 size) {
  auto* o = engine::GameObject::Create(name, &parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  // With both anchors and the pivot on one point, sizeDelta is the plain size and the position is
  // an offset between matching points: kLeft with x = 20 puts the left edge 20 units inside the
  // parent's.
  rect->anchorMin = rect->anchorMax = rect->pivot = corner;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return o;
}

engine::Image* Fill(engine::GameObject& o, const glm::vec4& colour, const std::string& sprite = {}) {
  auto* image = o.AddComponent<engine::Image>();
  image->color = colour;
  image->sprite = sprite;
  // Lets touches pass through to whatever lies beneath the aids.
  image->raycastTarget = false;
  return image;
}

engine::Text* Words(engine::GameObject& o, int size, engine::TextAnchor alignment) {
  auto* text = o.AddComponent<engine::Text>();
  text->fontSize = size;
  text->alignment = alignment;
  text->color = kTextColour;
  text->raycastTarget = false;
  return text;
}

}  // namespace

engine::GameObject& BuildDrivingAids(engine::GameObject& parent) {
  // Bottom centre, between the steering wheel and the pedals.
  engine::GameObject* aids = Piece("DrivingAids", parent, kBottom, {0.f, 24.f}, {880.f, 120.f});

  // This 340 wide box and the 520 wide panel leave a 20 unit gap within the 880 of the root.
  engine::GameObject* speedometer = Piece("speedometer", *aids, kLeft, {0.f, 0.f}, {340.f, 120.f});
  Fill(*speedometer, kBackColour);
  engine::GameObject* track = Piece("speedGaugeTrack", *speedometer, {0.5f, 0.f}, {0.f, 14.f}, {300.f, 14.f});
  Fill(*track, kTrackColour);
  engine::Image* gauge = Fill(*Piece("speedGauge", *track, kCentre, {0.f, 0.f}, {300.f, 14.f}), kGaugeColour);
  // The gauge is as large as its track, so a fill amount of 1 covers the track exactly and 0
  // leaves it bare.
  gauge->type = engine::ImageType::Filled;
  gauge->fillMethod = engine::FillMethod::Horizontal;
  gauge->SetFillAmount(0.f);
  auto* speedo = aids->AddComponent<game::SpeedometerDisplay>();
  // Raised by 10, the 80 high text spans 30 to 110 in the box, clear of the gauge at 14 to 28.
  speedo->speedText = Words(*Piece("speedText", *speedometer, kCentre, {0.f, 10.f}, {320.f, 80.f}), 56,
                            engine::TextAnchor::MiddleCenter);
  speedo->speedText->text = game::SpeedometerDisplay::Format(0.f);
  speedo->gauge = gauge;

  engine::GameObject* panel = Piece("nextStopPanel", *aids, kRight, {0.f, 0.f}, {520.f, 120.f});
  Fill(*panel, kBackColour);
  engine::GameObject* arrow = Piece("nextStopArrow", *panel, kLeft, {20.f, 0.f}, {100.f, 100.f});
  Fill(*arrow, kArrowColour, "pointer");
  // Kept on the root and not on the panel, so that hiding the panel leaves the object carrying
  // this component active.
  auto* pointer = aids->AddComponent<game::NextStopPointer>();
  pointer->arrow = arrow;
  pointer->panel = panel;
  // The label begins 124 units from the panel's left edge, just past the arrow, which ends at 120.
  pointer->label = Words(*Piece("nextStopText", *panel, kRight, {-16.f, 0.f}, {380.f, 100.f}), 42,
                         engine::TextAnchor::MiddleRight);
  panel->SetActive(false);
  return *aids;
}

}  // namespace scenes
