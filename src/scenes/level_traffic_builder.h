#pragma once

namespace game {
class TGameManager;
}

namespace scenes {

struct LevelSceneContent;

// Gives each level object whose data asks for traffic its TrafficDirector
// (with a RedLightWatcher): the road, the crossings with their lights, the
// railway, the stops, and the bodies of cars, vans, pedestrians and lights
// from the prop kit, with its red lights and touches counted in the driving
// report. The bodies are made when the level starts, so only the level in
// play has any.
void AddLevelTraffic(const game::TGameManager& manager, const LevelSceneContent& content);

}  // namespace scenes
