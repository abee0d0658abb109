#pragma once

// Steps the cut-scene triggers share: the shot that starts from the driving
// view, and handing the bus back at the fade's opaque moment.

#include "platform/core/signal.h"

namespace engine {
class BlendListCamera;
class Component;
}  // namespace engine

namespace game {

// Activates the shot list and moves its first camera to the driving camera's
// pose, so the cut scene starts from what the player sees.
void StartShotFromDrivingView(const engine::Component& owner, engine::BlendListCamera* shots);

// The driving view and controls back, `onCompleteView`, and the trigger's
// parent off (the trigger fires once; a trigger without a parent goes off itself).
void ReturnFromCutScene(engine::Component& trigger, engine::Signal<>& onCompleteView);

// The in-game cut-scene interstitial, when the ad gateway exists.
void ShowCutSceneInterstitial();

// The player bus's rigid body drag, when there is a bus.
void SetCutSceneDrag(float drag);

// The HUD's driving controls shown or hidden, when there is a HUD.
void ShowDrivingControls(bool shown);

}  // namespace game
