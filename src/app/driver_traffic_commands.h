#pragma once

namespace app {

class Driver;

// `traffic`: what moves on the road of the level in play besides the bus:
// its vehicles and pedestrians, the lights' lamps and the red lights the bus
// has run.
void RegisterTrafficCommands(Driver& driver);

}  // namespace app
