#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

// The driving aids on the level HUD, under `parent` (a stretched HUD layer):
//   DrivingAids       bottom centre, carrying the SpeedometerDisplay and the
//                     NextStopPointer
//   speedometer       "42 km/h" over a gauge filled by the speed
//   nextStopPanel     an arrow turned towards the next open stop, and
//                     "Pick-up 120 m"; hidden while no stop is open
//   lineUpHint        top centre under the small hint: how to line the bus
//                     up at the stop ahead ("forward 3 m"), carried by the
//                     LineUpHint on DrivingAids; hidden unless near a stop
// They take no taps.
engine::GameObject& BuildDrivingAids(engine::GameObject& parent);

}  // namespace scenes
