#pragma once

namespace engine {
class SpritePainters;
}  // namespace engine

namespace game {

// Registers a painter for every sprite name the game's scenes use: menu
// pictures, flags, level and weather tiles, road signs and the HUD's icons.
void RegisterGamePictures(engine::SpritePainters& painters);

}  // namespace game
