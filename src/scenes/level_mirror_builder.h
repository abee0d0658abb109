#pragma once

namespace engine {
class GameObject;
}

namespace game {
class RearViewMirror;
}

namespace scenes {

struct BusData;

// The mirror's HUD part under `parent` (a stretched HUD layer):
// "RearViewMirror" carrying the component, and its picture "rearViewMirror"
// at the top centre, in the small hint's place (the hint shows only at a
// stop, when the mirror does not).
game::RearViewMirror& BuildMirrorPicture(engine::GameObject& parent);

// The mirror's camera "mirrorCam" on the bus's roof at the back, looking
// back along the road, drawing into a small texture the picture shows.
void AddMirrorCamera(engine::GameObject& bus, const BusData& data, game::RearViewMirror& mirror);

}  // namespace scenes
