#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Stand-ins for the scenes of the chain whose real builders do not exist
// yet: a label with the scene's name, a "LoadScene <name>" button for every
// scene the real one leads to (each goes through the scene's loading
// screen), and the loading screen. One builder per scene name; the level
// scenes share one, as their real builder will.
void BuildProfileStandIn(engine::Scene& scene);
void BuildMainMenuStandIn(engine::Scene& scene);
void BuildLevelSelectionStandIn(engine::Scene& scene);
void BuildOffRoadIntroStandIn(engine::Scene& scene);
void BuildWeatherSelectionStandIn(engine::Scene& scene);
// Any "City"/"OffRoad" + weather scene: Home, Restart and the overlay that adds "OffroadController".
void BuildLevelStandIn(engine::Scene& scene);
void BuildOffroadControllerStandIn(engine::Scene& scene);

}  // namespace scenes
