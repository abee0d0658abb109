#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

struct DesktopWindowOptions {
  std::string title = "Game";
  int width = 1280;
  int height = 720;
  std::optional<int> x;  // unset, or off every display: centred
  std::optional<int> y;
  bool fullscreen = false;
  bool vsync = true;
  // RGBA, rows top-down, iconSize x iconSize; empty: no icon.
  std::vector<std::uint8_t> icon;
  int iconSize = 0;
};

// The SDL window with its OpenGL 3.3 core context, and the event pump that
// feeds the engine: quit, size, focus, minimising (the application pause)
// and the mouse and touches as UI pointer events. Keys and gamepads go to
// whoever previews the events (DesktopInput).
class DesktopWindow {
 public:
  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // False with a one-line reason when there is no display (none named, or one
  // SDL could not open: see display_check.h) or no OpenGL 3.3. A reason
  // starting with "no display" means the game can run without a window.
  bool Open(const DesktopWindowOptions& options, std::string& error);
  bool isOpen() const { return window_ != nullptr; }

  // Sizes the engine's screen, UI and adverts to the window. Call after Open
  // and whenever the engine changes.
  void SyncScreenSize(Engine& engine);

  // Handles every pending event. `preview` sees each first and returns true
  // to consume it (an overlay's button, a key). False once the player closes
  // the window.
  bool PumpEvents(Engine& engine, const std::function<bool(const SDL_Event&)>& preview);

  void ToggleFullscreen();
  void Swap();

  // Whether the swaps wait for the display (vsync asked for and granted).
  bool vsyncActive() const { return vsyncActive_; }
  // The display's refresh rate in Hz; 0 when it does not say.
  int refreshRate() const;
  bool minimised() const { return minimised_; }
  bool fullscreen() const;
  // Position (when it can be read) and size of the window in points.
  std::optional<glm::ivec2> position() const;
  // Blocks until an event arrives (at most timeoutMs), so a minimised game
  // sleeps instead of spinning.
  void WaitForEvent(int timeoutMs);

  // Called when the window loses the keyboard focus or is minimised: the
  // game's own pause goes here.
  std::function<void()> onBackground;
  glm::ivec2 windowSize() const;    // points, what mouse events use
  glm::ivec2 drawableSize() const;  // pixels, what GL draws
  SDL_Window* handle() const { return window_; }

 private:
  void HandleWindowEvent(Engine& engine, const SDL_Event& event);
  void HandlePointerEvent(Engine& engine, const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  bool quit_ = false;
  bool vsyncActive_ = false;
  bool minimised_ = false;
};

}  // namespace engine
