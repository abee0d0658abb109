#pragma once

namespace game {

// The loading bar's step for one frame, shared by every loader: the bar
// approaches the load progress plus 0.11111111 exponentially, at `rate` per
// second of game time, so a load held at 0.9 always carries the bar past 1.
float LoadingBarStep(float fill, float progress, float deltaTime, float rate);

}  // namespace game
