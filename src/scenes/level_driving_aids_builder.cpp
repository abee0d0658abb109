/*
 * Builds the driver's aids on the HUD: a speed readout with a gauge, an arrow and text for the
 * next stop, and a line-up hint. The scripts for all three sit on the DrivingAids object, which
 * starts shown, while the next-stop panel and the hint panel they refer to start hidden. The hint
 * script takes the next-stop script as its source, so that one is made first. The hint panel
 * itself hangs under the parent and not under DrivingAids, because it belongs at the top of the
 * screen.
 */
#include "scenes/level_driving_aids_builder.h"

#include "level/line_up_hint.h"
#include "level/next_stop_pointer.h"
#include "level/speedometer_display.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/kit/ui_kit.h"

#include <glm/glm.hpp>

#include <string>

namespace scenes {

namespace {

using kit::Place;

constexpr glm::vec4 kBackColour{0.04f, 0.06f, 0.1f, 0.55f};
constexpr glm::vec4 kTrackColour{1.f, 1.f, 1.f, 0.18f};
constexpr glm::vec4 kGaugeColour{0.35f, 0.85f, 0.45f, 0.95f};
constexpr glm::vec4 kArrowColour{1.f, 0.8f, 0.15f, 1.f};

}  // namespace

engine::GameObject& BuildDrivingAids(engine::GameObject& parent) {
  // Bottom centre, between the steering wheel and the pedals.
  engine::GameObject* aids = kit::Build(
      parent, kit::PanelDef{.name = "DrivingAids", .place = Place::At(kit::kBottom, {0.f, 24.f}, {880.f, 120.f})});

  // The speedometer (340) and the next-stop panel (520) sit at opposite ends of the 880 wide
  // strip, which leaves 20 units between them.
  engine::GameObject& speedometer =
      kit::Build(*aids, kit::ImageDef{.name = "speedometer",
                                      .place = Place::At(kit::kLeft, {0.f, 0.f}, {340.f, 120.f}),
                                      .color = kBackColour,
                                      .sprite = "panel"})
          ->gameObject();
  engine::Image* track =
      kit::Build(speedometer, kit::ImageDef{.name = "speedGaugeTrack",
                                            .place = Place::At(kit::kBottom, {0.f, 14.f}, {300.f, 14.f}),
                                            .color = kTrackColour});
  // A child of the track, so it is drawn over the track and moves with it.
  engine::Image* gauge = kit::Build(track->gameObject(), kit::ImageDef{.name = "speedGauge", .color = kGaugeColour});
  gauge->type = engine::ImageType::Filled;
  gauge->fillMethod = engine::FillMethod::Horizontal;
  // Empty to start with, in step with the text below, which shows a speed of 0.
  gauge->SetFillAmount(0.f);
  auto* speedo = aids->AddComponent<game::SpeedometerDisplay>();
  // The first text comes from the script's own formatter, so it cannot drift from that format if
  // the wording or unit changes there.
  speedo->speedText = kit::Build(speedometer, kit::TextDef{.name = "speedText",
                                                           .place = Place::Centred({0.f, 10.f}, {320.f, 80.f}),
                                                           .text = game::SpeedometerDisplay::Format(0.f),
                                                           .fontSize = 56});
  speedo->gauge = gauge;

  engine::GameObject& panel =
      kit::Build(*aids, kit::ImageDef{.name = "nextStopPanel",
                                      .place = Place::At(kit::kRight, {0.f, 0.f}, {520.f, 120.f}),
                                      .color = kBackColour,
                                      .sprite = "panel",
                                      .active = false})
          ->gameObject();
  auto* pointer = aids->AddComponent<game::NextStopPointer>();
  // The arrow takes x 20 to 120 of the panel, and the text, 380 wide and 16 in from the right
  // edge, starts at 124. A wider arrow would run into the text.
  pointer->arrow = &kit::Build(panel, kit::ImageDef{.name = "nextStopArrow",
                                                    .place = Place::At(kit::kLeft, {20.f, 0.f}, {100.f, 100.f}),
                                                    .color = kArrowColour,
                                                    .sprite = "pointer"})
                        ->gameObject();
  pointer->panel = &panel;
  pointer->label = kit::Build(panel, kit::TextDef{.name = "nextStopText",
                                                  .place = Place::At(kit::kRight, {-16.f, 0.f}, {380.f, 100.f}),
                                                  .fontSize = 42,
                                                  .alignment = engine::TextAnchor::MiddleRight});

  // Under the small hint line, over the road ahead.
  engine::GameObject& lineUp =
      kit::Build(parent, kit::ImageDef{.name = "lineUpHint",
                                       .place = Place::At(kit::kTop, {0.f, -385.f}, {560.f, 80.f}),
                                       .color = kBackColour,
                                       .sprite = "panel",
                                       .active = false})
          ->gameObject();
  // Kept off the lineUp panel, which starts inactive: a script on a hidden object could not be
  // counted on to show it.
  auto* hint = aids->AddComponent<game::LineUpHint>();
  hint->pointer = pointer;
  hint->panel = &lineUp;
  hint->label = kit::Build(lineUp, kit::TextDef{.name = "lineUpHintText", .fontSize = 44, .color = kArrowColour});
  return *aids;
}

}  // namespace scenes
