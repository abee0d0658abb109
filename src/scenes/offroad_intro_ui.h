#pragma once

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {
class OffroadIntroManager;
}

namespace scenes {

// The texts the intro's timeline drives.
struct OffroadIntroTexts {
  engine::Text* subtitleText = nullptr;
  engine::GameObject* titleText = nullptr;  // revealed by its AutoTypeText
  engine::GameObject* skipButton = nullptr;
};

// The intro's canvas: the cinematic bars (storyboard), the texts, the fader
// (opaque at the start), the transition curtain, the Skip button, the
// watch-a-video panel, the not-available notice and the loading screen, all
// wired into the manager.
OffroadIntroTexts BuildOffroadIntroUi(game::OffroadIntroManager& manager);

}  // namespace scenes
