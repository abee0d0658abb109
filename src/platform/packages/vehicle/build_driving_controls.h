#pragma once

namespace engine {

class DrivingControls;
class GameObject;

// Puts the on-screen driving controls under `canvas` (an object on a UI
// canvas), laid out on a 1920x1080 reference and anchored to the screen's
// corners:
//   SteeringWheel              bottom left (shown for the wheel)
//   SteeringButtons/SteerLeft, SteerRight
//                              bottom left (shown for buttons)
//   BrakePedal, ThrottlePedal  bottom right
//   SelectReverse, SelectDrive above the pedals (gear buttons)
//   ChangeCamera               top right
// The canvas object gets the DrivingControls and a CanvasGroup (so the game
// can make the controls untouchable) when it has none.
DrivingControls& BuildDrivingControls(GameObject& canvas);

}  // namespace engine
