/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into calls on the engine.
 * Open comes first; SyncScreenSize then passes the sizes on, and PumpEvents runs in the main loop.
 * An event goes first to the quit and window handling, then to the caller's preview, and what that
 * leaves goes to the pointer code. Two sizes run through it all: points, in which the mouse is
 * reported, and pixels, in which GL draws. When Open fails part way, what it made stays in the
 * members until the destructor releases it.
 */
#include "platform/desktop/desktop_window.h"

#include "platform/core/engine.h"
#include "platform/desktop/display_check.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/media/media_context.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/platform_services.h"
#include "platform/ui/event_system.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace engine {

namespace {

// Any button that is neither right nor middle, such as a side button, counts as Left.
PointerButton ButtonOf(Uint8 sdlButton) {
  if (sdlButton == SDL_BUTTON_RIGHT) return PointerButton::Right;
  if (sdlButton == SDL_BUTTON_MIDDLE) return PointerButton::Middle;
  return PointerButton::Left;
}

}  // namespace

// Goes in reverse order of creation: the context belongs to the window, and the window to the
// video system. Each step has its own test, so this also works after an Open that stopped half
// way.
DesktopWindow::~DesktopWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

namespace {
// getenv gives null for an unset variable, which a std::string must not be built from. Unset and
// empty come out alike.
std::string EnvText(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// The point lies on one of the displays (a saved position from a monitor
// that has gone is not used).
bool OnSomeDisplay(int x, int y) {
  // On an error SDL returns a negative count, so the loop does not run and the answer is false.
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    // The right and bottom edges are exclusive: a display at x 0 that is 1920 wide covers 0 to
    // 1919, and 1920 belongs to its neighbour.
    if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return true;
  }
  return false;
}
}  // namespace

bool DesktopWindow::Open(const DesktopWindowOptions& options, std::string& error) {
  VideoProbe probe;
  probe.x11Display = EnvText("DISPLAY");
  probe.waylandDisplay = EnvText("WAYLAND_DISPLAY");
  probe.requestedDriver = EnvText("SDL_VIDEODRIVER");
  if (!DisplayNamed(probe)) {  // SDL is not even tried
    error = NoDisplayReason(probe);
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  probe.started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0;
  if (probe.started) {
    sdlStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    probe.driver = driver ? driver : "";
  } else {
    probe.startError = SDL_GetError();
  }
  // The second look at the probe, now that it holds SDL's start result and the driver in use.
  // DisplayNamed above could judge the environment alone.
  error = NoDisplayReason(probe);
  if (!error.empty()) return false;
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int w = options.width > 0 ? options.width : 1280;
  const int h = options.height > 0 ? options.height : 720;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  // Both coordinates must be set, and the test is on the window's centre, not its corner. A saved
  // x of -100 with a width of 1280 has its centre at 540, so a window hanging partly off the left
  // edge keeps its place.
  if (options.x && options.y && OnSomeDisplay(*options.x + w / 2, *options.y + h / 2)) x = *options.x, y = *options.y;
  window_ = SDL_CreateWindow(options.title.c_str(), x, y, w, h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  // Four bytes a pixel: a 64 x 64 icon needs exactly 16384. A buffer of another size is ignored,
  // since SDL would read iconSize rows from it whatever its length.
  if (!options.icon.empty() && options.iconSize > 0 &&
      options.icon.size() == static_cast<std::size_t>(options.iconSize) * static_cast<std::size_t>(options.iconSize) * 4) {
    // The surface borrows the pixels instead of copying them. SDL_SetWindowIcon makes its own
    // copy, so the surface can go right after.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(options.icon.data()), options.iconSize,
                                                           options.iconSize, 32, options.iconSize * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (icon) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  // epoxy returns ten times the major version plus the minor, so 3.3 is 33. It asks the current
  // context, which SDL_GL_CreateContext has just made current.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; this driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  // Adaptive vsync first, then plain vsync; without either the caller paces
  // the loop itself.
  if (options.vsync) vsyncActive_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else SDL_GL_SetSwapInterval(0);
  return true;
}

void DesktopWindow::SyncScreenSize(Engine& engine) {
  const glm::ivec2 pixels = drawableSize();
  const glm::ivec2 points = windowSize();
  // Without a window the sizes are zero; the engine then keeps the sizes it had.
  if (pixels.x <= 0 || pixels.y <= 0) return;
  MediaContext& media = MediaContext::Install(engine);
  media.screenWidth = pixels.x;
  media.screenHeight = pixels.y;
  EventSystem::Install(engine).SetScreenSize(glm::vec2(pixels));
  // Adverts are sized in points, the rest in pixels. On a display with two pixels to the point, a
  // 1280 x 720 window gives the adverts 1280 x 720 and the UI 2560 x 1440.
  if (auto* services = engine.GetSubsystem<PlatformServices>()) services->ads().SetScreenSize(points.x, points.y);
}

bool DesktopWindow::PumpEvents(Engine& engine, const std::function<bool(const SDL_Event&)>& preview) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      quit_ = true;
      // The queue is still emptied after a quit. Nothing sets quit_ back, so later calls return
      // false as well.
      continue;
    }
    // Window events are dealt with ahead of the preview, so a preview cannot consume them.
    if (event.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(engine, event);
      continue;
    }
    if (preview && preview(event)) continue;
    HandlePointerEvent(engine, event);
  }
  return !quit_;
}

void DesktopWindow::HandleWindowEvent(Engine& engine, const SDL_Event& event) {
  auto* services = engine.GetSubsystem<PlatformServices>();
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      SyncScreenSize(engine);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (services) services->ads().NotifyAppState(AdAppState::Foreground);
      engine.SendApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (services) services->ads().NotifyAppState(AdAppState::Background);
      engine.SendApplicationFocus(false);
      if (onBackground) onBackground();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // Acting on the change alone keeps pause calls in pairs: one true on minimising, one false
      // on coming back. SHOWN and MAXIMIZED also arrive for a window that was never minimised, and
      // the test below drops those.
      if (minimised_) break;
      minimised_ = true;
      if (onBackground) onBackground();
      engine.SendApplicationPause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (!minimised_) break;
      minimised_ = false;
      engine.SendApplicationPause(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      break;
  }
}

void DesktopWindow::HandlePointerEvent(Engine& engine, const SDL_Event& event) {
  EventSystem* ui = engine.GetSubsystem<EventSystem>();
  // With no event system in the engine, pointer events are dropped.
  if (!ui) return;
  const glm::ivec2 points = windowSize();
  const glm::ivec2 pixels = drawableSize();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself is handled
      ui->QueuePointerDown(WindowToScreen({event.button.x, event.button.y}, points, pixels), ButtonOf(event.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      ui->QueuePointerUp(WindowToScreen({event.button.x, event.button.y}, points, pixels), ButtonOf(event.button.button));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      ui->QueuePointerMove(WindowToScreen({event.motion.x, event.motion.y}, points, pixels));
      break;
    case SDL_FINGERDOWN:
      // SDL reports fingers as fractions of the window, so the pixel size is enough here. The mask
      // turns SDL's 64-bit finger id into an int from 0 to 32767, for example 0x12345 into 0x2345.
      // Down, move and up must use the same mask for a touch to keep its id.
      ui->QueuePointerDown(TouchToScreen({event.tfinger.x, event.tfinger.y}, pixels), PointerButton::Left,
                           static_cast<int>(event.tfinger.fingerId & 0x7fff));
      break;
    case SDL_FINGERMOTION:
      ui->QueuePointerMove(TouchToScreen({event.tfinger.x, event.tfinger.y}, pixels),
                           static_cast<int>(event.tfinger.fingerId & 0x7fff));
      break;
    case SDL_FINGERUP:
      ui->QueuePointerUp(TouchToScreen({event.tfinger.x, event.tfinger.y}, pixels), PointerButton::Left,
                         static_cast<int>(event.tfinger.fingerId & 0x7fff));
      break;
    default:
      break;
  }
}

void DesktopWindow::ToggleFullscreen() {
  if (!window_) return;
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of SDL_WINDOW_FULLSCREEN, so this is true in
  // either full-screen mode, and the toggle then goes back to a window.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool DesktopWindow::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

int DesktopWindow::refreshRate() const {
  if (!window_) return 0;
  SDL_DisplayMode mode;
  // Asked afresh on each call, since the window may have been moved to another display.
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

std::optional<glm::ivec2> DesktopWindow::position() const {
  if (!window_) return std::nullopt;
  glm::ivec2 p{0, 0};
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  return p;
}

// With a null event SDL leaves what arrived in the queue, so the next PumpEvents still handles it.
void DesktopWindow::WaitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

void DesktopWindow::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

glm::ivec2 DesktopWindow::windowSize() const {
  glm::ivec2 s{0, 0};
  if (window_) SDL_GetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 DesktopWindow::drawableSize() const {
  glm::ivec2 s{0, 0};
  if (window_) SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  return s;
}

}  // namespace engine
