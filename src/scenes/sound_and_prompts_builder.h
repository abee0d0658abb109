#pragma once

#include "state/app_settings.h"

#include <string>

namespace engine {
class GameObject;
}

namespace game {
class StoryBoard;
class UIFader;
}  // namespace game

namespace scenes {

// Adds to the persistent services object, as children: the sound service
// with its sources and mixers (assets/data/sounds.json), the connectivity
// watch, the review prompt and the update check (assets/data/settings.json),
// and a canvas with the star dialog and the disconnect panel. A missing or
// bad data file is logged and the built-in values are used.
void AddSoundAndPrompts(engine::GameObject& services);

// assets/data/settings.json; the built-in values when it is missing (bad values are logged).
game::AppSettings LoadAppSettings();

// The settings panel of a menu, "settingPanel" under the canvas, inactive,
// with its SettingManager, sliders, steering-type picker and save button.
engine::GameObject* BuildSettingPanel(engine::GameObject& canvas);

// A full-screen overlay image with its fader, transparent and disabled until
// a fade starts; named after the field that holds it.
game::UIFader* BuildUIFader(engine::GameObject& canvas, const std::string& name = "UIfader");

// The cinematic overlay with its animator and the three storyboard states.
game::StoryBoard* BuildStoryBoard(engine::GameObject& canvas, const std::string& name = "storyBoard");

}  // namespace scenes
