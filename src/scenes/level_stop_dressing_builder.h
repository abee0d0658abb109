#pragma once

namespace engine {
class GameObject;
}

namespace game {
class TLevelManager;
}

namespace scenes {

struct LevelData;
struct LevelPalette;

// The moving bits around a level's pick-up shelter, under "StopDressing":
//   gadsmeObject   the in-game advertising board, off until the quality
//                  profile switches it on (the level manager's field)
//   StopMarker     a bus sign above the roof that faces the camera (BillBoard)
//   StopSign       a sign on a pole that turns (RotateGameObject)
//   StopTicker     the roof's scrolling destination strip (Animationtexture)
//   StopArrows     arrows on the kerb that run towards the stop (AnimatedUVs)
//   StopCctv       a camera on the wall that follows the bus (LookAt)
void AddStopDressing(engine::GameObject& level, const LevelData& data, const LevelPalette& palette,
                     game::TLevelManager& manager);

}  // namespace scenes
