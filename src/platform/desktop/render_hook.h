#pragma once

#include "platform/core/subsystem.h"

#include <functional>
#include <utility>

namespace engine {

// Runs the window's drawing at the engine's render point of the frame (after
// LateUpdate, before end-of-frame routines), so reads of the screen made at
// the end of a frame see the frame.
class RenderHook : public Subsystem {
 public:
  explicit RenderHook(std::function<void()> draw) : draw_(std::move(draw)) {}
  void Render() override {
    if (draw_) draw_();
  }
  // The window goes before the engine; nothing may draw after that.
  void Shutdown() override { draw_ = nullptr; }
  void Detach() { draw_ = nullptr; }

 private:
  std::function<void()> draw_;
};

}  // namespace engine
