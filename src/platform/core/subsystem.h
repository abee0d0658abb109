#pragma once

namespace engine {

// A part of the platform that the engine steps each frame (physics, the UI's
// pointer input, services, rendering). Hooks run at fixed places of the frame.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void BeginFrame() {}      // between frames: deliver service results
  virtual void FixedStep() {}       // after FixedUpdate, once per fixed step
  virtual void PointerPhase() {}    // before Update
  virtual void Render() {}          // after LateUpdate
  virtual void EndFrame() {}        // after destroys: autosave and the like
  virtual void Shutdown() {}        // before the scenes are destroyed at exit
};

}  // namespace engine
