/*
 * Builds the turn signals in two halves joined by one TurnIndicators component. The HUD half
 * creates that component with its tick sound and two arrow buttons and returns it; the bus half
 * appends lamps to the same component's lists, so the HUD half has to run first. A tap passes 0 or
 * 1 to IndicatorClick, and the lighting of arrows and lamps is left to the component.
 */
#include "scenes/level_indicator_builder.h"

#include "level/turn_indicators.h"
#include "platform/core/game_object.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_clip_library.h"
#include "platform/media/audio_source.h"
#include "platform/media/media_context.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scenes/kit/look.h"
#include "scenes/kit/ui_kit.h"
#include "scenes/level_data.h"
#include "scenes/level_shapes.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace scenes {

namespace {

using kit::Place;

constexpr const char* kTickClip = "sfx_indicator_tick";
constexpr float kTickLength = 0.06f;
constexpr glm::vec4 kAmber{1.f, 0.45f, 0.f, 1.f};
constexpr glm::vec3 kLampSize{0.4f, 0.28f, 0.05f};

// A clip of the sound folder by its file name, or a silent stand-in of that length.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float length) {
  engine::AudioClipLibrary& clips = engine::MediaContext::Current().clips;
  if (clips.Contains(name)) return clips.Find(name);  // Find alone warns of a clip not yet added
  auto clip = engine::AudioClip::Create(name, length);
  clips.Add(clip);
  return clip;
}

}  // namespace

game::TurnIndicators& BuildIndicatorButtons(engine::GameObject& canvas) {
  engine::GameObject* holder = kit::Build(canvas, kit::PanelDef{.name = "TurnIndicators"});
  auto* indicators = holder->AddComponent<game::TurnIndicators>();
  auto* tick = holder->AddComponent<engine::AudioSource>();
  tick->playOnAwake = false;
  tick->SetClip(Clip(kTickClip, kTickLength));
  indicators->tick = tick;

  // Either side of the control-type buttons, under the top banners' strip.
  struct Side {
    int argument;
    float x;
    float turn;  // degrees: the arrow picture points up
    // A pointer to member, so one loop body can fill either `leftArrow` or `rightArrow`.
    engine::Ref<engine::Image> game::TurnIndicators::*arrow;
  };
  for (const Side& side : {Side{0, -300.f, 90.f, &game::TurnIndicators::leftArrow},
                           Side{1, 300.f, -90.f, &game::TurnIndicators::rightArrow}}) {
    engine::Button* button =
        kit::Build(*holder, kit::ButtonDef{.name = "IndicatorClick " + std::to_string(side.argument),
                                           .place = Place::At(kit::kTop, {side.x, -130.f}, {120.f, 120.f}),
                                           .color = kit::palette::kHudButton,
                                           .sprite = "button_round"});
    game::TurnIndicators* owner = indicators;
    // The click handler outlives the loop, so it captures copies of the number and the pointer,
    // not a reference to `side`.
    const int argument = side.argument;
    button->onClick.AddBound(owner, [owner, argument] { owner->IndicatorClick(argument); });
    engine::Image* arrow = kit::Build(button->gameObject(), kit::ImageDef{.name = "indicatorArrow",
                                                                          .place = Place::Centred({0.f, 0.f}, {84.f, 84.f}),
                                                                          .color = game::TurnIndicators::kArrowDark,
                                                                          .sprite = "pointer"});
    // A positive angle about z turns counter-clockwise: 90 swings the upward picture to the left,
    // -90 to the right.
    arrow->gameObject().transform().localRotation = glm::angleAxis(glm::radians(side.turn), glm::vec3(0.f, 0.f, 1.f));
    indicators->*side.arrow = arrow;
  }
  return *indicators;
}

// Lamps are appended without clearing the lists, so a second call with the same `indicators` would
// add four more.
void AddIndicatorLamps(engine::GameObject& bus, const BusData& data, game::TurnIndicators& indicators) {
  engine::GameObject* lamps = engine::GameObject::Create("indicatorLamps", &bus);
  const auto amber = kit::Tinted("BusIndicator", kAmber, "Unlit");
  const float y = data.groundClearance + 1.3f, halfW = data.size.x * 0.5f, halfL = data.size.z * 0.5f;
  // On the front and back faces at the outer corners, above the tail lights, standing a little proud.
  for (const float side : {-1.f, 1.f})
    for (const float end : {-1.f, 1.f}) {
      const std::string name = std::string(side < 0.f ? "indicatorLeft" : "indicatorRight") +
                               (end > 0.f ? " front" : " rear");
      // Negative x is the bus's left and positive z its front. With a size of 2.5 by 10, the front
      // left lamp goes to x = -(1.25 - 0.25) = -1.0 and z = 5.03.
      engine::GameObject* lamp = AddShape(*lamps, name, engine::PrimitiveMesh::Box,
                                          {side * (halfW - 0.25f), y, end * (halfL + 0.03f)}, kLampSize, amber);
      lamp->SetActive(false);
      (side < 0.f ? indicators.leftLamps : indicators.rightLamps).push_back(lamp);
    }
}

}  // namespace scenes
