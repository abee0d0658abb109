#pragma once

// The scene kit's composite UI pieces, made of its images and texts.

#include "scenes/kit/ui_kit.h"

#include <string>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace scenes::kit {

// A rating or progress bar: a frame named `name` + "Frame" with the filled
// image inside, named `name` (after its field); the fill is returned.
engine::Image* BuildBar(engine::GameObject& parent, const std::string& name, const Place& place);
// A coin balance box: a rounded dark card and a coin left of where the amount goes.
engine::GameObject* BuildCoinBox(engine::GameObject& parent, const std::string& name, const Place& place);

// A screen title: a dark "TitleBar" of `barSize` behind the text, both
// centred where the text's place puts it.
engine::Text* BuildTitle(engine::GameObject& parent, const TextDef& def, glm::vec2 barSize);
// A subtitle line: the text over a dark backing named `def.name` + "Backing"
// that fades with the text's alpha, so white words read on any scene.
engine::Text* BuildSubtitle(engine::GameObject& parent, const TextDef& def);

}  // namespace scenes::kit
