/*
 * Builds the means of looking back at a drive: a recorder object, a see-through bus and a report
 * panel. The ghost and the report are each built whole first, and only then is an existing HUD
 * panel looked up by name to receive the button that works them. PanelPause and LevelCompletePanel
 * must therefore already be in the HUD when BuildDriveReview runs. If one of them is not found,
 * its feature is still built but gets no button.
 */
#include "scenes/level_drive_review_builder.h"

#include "level/drive_recorder.h"
#include "level/ghost_bus.h"
#include "level/report_panel.h"
#include "platform/core/game_object.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/kit/bus_body.h"
#include "scenes/kit/look.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/level_data.h"

namespace scenes {

namespace {

using kit::Place;
namespace palette = kit::palette;

// See-through all over: every part of the body takes the ghost's paint.
void BuildGhost(engine::GameObject& hud, const BusData& bus) {
  // The root carries the script and the visible parts hang under a child, so the script can
  // address the body apart from its own object.
  engine::GameObject* root = engine::GameObject::Create("GhostBus");
  auto* ghost = root->AddComponent<game::GhostBus>();
  engine::GameObject* body = engine::GameObject::Create("GhostBody", root);
  const std::shared_ptr<engine::Material> paint = kit::Paint("GhostBus");
  kit::BuildBusBody(*body, bus, paint, paint);
  // The two paint arguments above reach only the materials BuildBusBody takes, so the renderers
  // are repainted afterwards. The loop must follow the build, as it changes only parts that
  // already exist.
  for (engine::MeshRenderer* part : body->GetComponentsInChildren<engine::MeshRenderer>(true))
    part->SetSharedMaterial(paint);
  // Set before the early return below, so the ghost has its body even when there is no pause
  // panel.
  ghost->body = body;

  // Above the pause panel's row, clear of the bottom-left banner.
  engine::GameObject* pause = hud.Find("PanelPause");
  if (!pause) return;
  engine::Button* toggle = kit::Build(*pause, kit::ButtonDef{.name = "ToggleGhost",
                                                             .place = Place::Centred({140, 110}, {600, 100}),
                                                             .caption = "Ghost: Off",
                                                             .fontSize = 40});
  toggle->onClick.Add(ghost, &game::GhostBus::ToggleGhost);
  // The caption is found by the child name "Label". Without that child the button still toggles,
  // but toggleCaption stays unset.
  if (engine::GameObject* label = toggle->gameObject().Find("Label"))
    ghost->toggleCaption = label->GetComponent<engine::Text>();
}

void BuildReport(engine::GameObject& hud) {
  engine::GameObject* panel = kit::BuildModal(hud, "ReportPanel", {0.f, 0.f, 0.f, 0.6f});
  auto* report = panel->AddComponent<game::ReportPanel>();
  report->panel = panel;
  // The box reaches from y -340 to 460 about the panel's centre. The title (340 to 440), stars
  // (260 to 340), text (-210 to 250) and Close button (-325 to -215) stack inside it without
  // touching.
  kit::Build(*panel, kit::ImageDef{.name = "Box",
                                   .place = Place::Centred({0, 60}, {1400, 800}),
                                   .color = palette::kPanel,
                                   .sprite = "panel",
                                   .takesTaps = true});
  kit::Build(*panel, kit::TextDef{.name = "Title",
                                  .place = Place::Centred({0, 390}, {1300, 100}),
                                  .text = "Driving Report",
                                  .fontSize = 64});
  report->reportStars = kit::Build(*panel, kit::TextDef{.name = "reportStars",
                                                        .place = Place::Centred({0, 300}, {1300, 80}),
                                                        .fontSize = 56,
                                                        .color = palette::kGauge});
  report->reportText = kit::Build(*panel, kit::TextDef{.name = "reportText",
                                                       .place = Place::Centred({0, 20}, {1240, 460}),
                                                       .fontSize = 38,
                                                       .alignment = engine::TextAnchor::UpperLeft});
  engine::Button* close = kit::Build(*panel, kit::ButtonDef{.name = "HideReport",
                                                            .place = Place::Centred({460, -270}, {280, 110}),
                                                            .caption = "Close",
                                                            .fontSize = 40});
  close->onClick.Add(report, &game::ReportPanel::HideReport);

  // Right of the complete panel's counters; the panel's own rows stay as they are.
  engine::GameObject* complete = hud.Find("LevelCompletePanel");
  if (!complete) return;
  // It covers x 440 to 680: the counters' values end at 400 and the complete panel's box at 700.
  engine::Button* open = kit::Build(*complete, kit::ButtonDef{.name = "ShowReport",
                                                              .place = Place::Centred({560, 170}, {240, 110}),
                                                              .caption = "Report",
                                                              .fontSize = 40});
  open->onClick.Add(report, &game::ReportPanel::ShowReport);
}

}  // namespace

void BuildDriveReview(engine::GameObject& hud, const BusData& bus) {
  engine::GameObject::Create("DriveRecorder")->AddComponent<game::DriveRecorder>();
  BuildGhost(hud, bus);
  BuildReport(hud);
}

}  // namespace scenes
