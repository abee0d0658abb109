#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class Engine;

struct DesktopWindowOptions {
  std::string title = "Game";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

// The SDL window with its OpenGL 3.3 core context, and the event pump that
// feeds the engine: quit, size, focus and the mouse and touches as UI pointer
// events. Keys and gamepads go to whoever previews the events (DesktopInput).
class DesktopWindow {
 public:
  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Whether a display looks reachable at all (a DISPLAY or WAYLAND_DISPLAY).
  static bool DisplayAvailable();

  // False with a one-line reason when there is no display or no OpenGL 3.3.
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
};

}  // namespace engine
