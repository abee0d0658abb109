#include "app/window_runner.h"

#include "app/app_icon.h"
#include "app/autoplay_menu_walker.h"
#include "app/background_pause.h"
#include "app/autoplay_bot_switch.h"
#include "app/desktop_settings.h"
#include "app/driver.h"
#include "app/frame_pacing.h"
#include "app/frame_rate_switch.h"
#include "app/game_app.h"
#include "app/product_info.h"
#include "app/window_controls.h"
#include "app/window_script.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/desktop/desktop_input.h"
#include "platform/desktop/desktop_overlay.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/gl_canvas_painter.h"
#include "platform/ui/sprite_painters.h"
#include "render/pictures/game_pictures.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/gl_text_cache.h"
#include "platform/desktop/gl_ui_renderer.h"
#include "platform/desktop/render_hook.h"
#include "platform/desktop/screen_mapping.h"
#include "platform/desktop/screenshot.h"
#include "platform/desktop/sdl_audio_backend.h"
#include "platform/media/camera.h"
#include "platform/media/media_context.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/consent_simulated_module.h"
#include "platform/services/platform_services.h"
#include "scenes/asset_paths.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

namespace app {

namespace {

// Everything a frame draws, in order: render-texture cameras, screen cameras
// (lowest depth first), every canvas, then the window's own overlay.
struct FrameDrawer {
  engine::DesktopWindow& window;
  engine::GlRenderer& world;
  engine::GlUiRenderer& ui;
  engine::GlTextCache& text;
  engine::GlCanvasPainter& canvases;
  engine::DesktopOverlay& overlay;
  engine::Engine& engine;

  void Draw() {
    const glm::ivec2 screen = window.drawableSize();
    world.BeginFrame();
    std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const engine::Camera* a, const engine::Camera* b) {
      if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
      return a->depth < b->depth;
    });
    const bool anyOnScreen =
        std::any_of(cameras.begin(), cameras.end(), [](const engine::Camera* c) { return !c->targetTexture; });
    if (!anyOnScreen) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, screen.x, screen.y);
      glClearColor(0.f, 0.f, 0.f, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (engine::Camera* c : cameras) c->Render();  // reaches world.RenderCamera through the media hook

    ui.Begin(screen);
    canvases.Paint(engine, ui, text);
    auto* services = engine.GetSubsystem<engine::PlatformServices>();
    const glm::ivec2 points = window.windowSize();
    const float pointScale = points.x > 0 ? static_cast<float>(screen.x) / static_cast<float>(points.x) : 1.f;
    overlay.Draw(ui, text, services ? &services->ads() : nullptr, screen, pointScale);
    ui.End();
    text.EndFrame();
  }
};

// When each drawn frame reached the screen, for --frame-stats.
class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;
  void Presented(Clock::time_point at) { times_.push_back(at); }
  // "startup_ms" (launch to the first frame on screen), "script_ms", then one
  // frame time in milliseconds a line.
  bool Write(const std::string& path, Clock::time_point launched, double scriptMs) const {
    std::ofstream out(path);
    if (!out) return false;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    out << "startup_ms " << (times_.empty() ? 0.0 : ms(times_.front() - launched)) << "\n";
    out << "script_ms " << scriptMs << "\n";
    for (std::size_t i = 1; i < times_.size(); ++i) out << ms(times_[i] - times_[i - 1]) << "\n";
    return static_cast<bool>(out);
  }

 private:
  std::vector<Clock::time_point> times_;
};

// The key's name as the player's keyboard layout prints it ("Z" for the
// scancode of W on an AZERTY keyboard).
std::string KeyLabel(int scancode) {
  const SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
  const char* name = key != SDLK_UNKNOWN ? SDL_GetKeyName(key) : nullptr;
  return name && *name ? name : std::string();
}

// Gamepad mappings (SDL_GameControllerAddMappingsFromFile's format) from the
// game's data folder, then the player's config folder, which may override them.
void LoadGamepadMappings(const std::filesystem::path& configDir) {
  for (const std::filesystem::path& file : {scenes::AssetPath("gamecontrollerdb.txt"), configDir / "gamecontrollerdb.txt"}) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0) engine::Log::Warning("gamepad mappings " + file.string() + " not read: " + SDL_GetError());
    else engine::Log::Debug("gamepad mappings: " + std::to_string(added) + " from " + file.string());
  }
}

WindowPlacement PlacementOf(const engine::DesktopWindow& window) {
  WindowPlacement p;
  p.fullscreen = window.fullscreen();
  const glm::ivec2 size = window.windowSize();
  p.width = size.x;
  p.height = size.y;
  if (const std::optional<glm::ivec2> at = window.position()) p.x = at->x, p.y = at->y;
  return p;
}

}  // namespace

std::optional<int> RunWindowed(GameApp& game, std::string& error, const std::function<void(GameApp&)>& onStarted) {
  const auto launched = std::chrono::steady_clock::now();
  const CommandLine& options = game.options();
  const bool capturing = !options.screenshot.empty();
  // The window's settings file, with this run's options over it.
  const std::filesystem::path configDir = DataDirPaths(options.dataDir).config;
  const DesktopSettingsFile settingsFile(configDir);
  std::vector<std::string> problems;
  DesktopSettings kept = settingsFile.Load(problems);
  for (const std::string& problem : problems) engine::Log::Warning(problem);
  const DesktopSettings loaded = kept;
  const DesktopSettings run = WithCommandLine(kept, options);

  engine::DesktopWindow window;
  engine::DesktopWindowOptions windowOptions;
  windowOptions.title = kProductName;
  windowOptions.width = run.window.width;
  windowOptions.height = run.window.height;
  windowOptions.x = run.window.x;
  windowOptions.y = run.window.y;
  windowOptions.fullscreen = run.window.fullscreen;
  windowOptions.vsync = !capturing && run.vsync;
  windowOptions.iconSize = 64;
  windowOptions.icon = AppIconPixels(windowOptions.iconSize);
  if (!window.Open(windowOptions, error)) return std::nullopt;
  const WindowPlacement placedAtStart = PlacementOf(window);
  const double minFrameSeconds = capturing ? 0.0 : MinFrameSeconds(window.vsyncActive(), window.refreshRate(), run.frameCap);

  engine::GlRenderer world;
  engine::GlUiRenderer ui;
  std::string glError;
  if (!world.Init(scenes::AssetPath("textures"), glError) || !ui.Init(glError)) {
    error = "the OpenGL renderer cannot start: " + glError;
    return std::nullopt;
  }
  engine::GlTextCache text;
  std::string fontError;
  if (!text.Init(fontError)) std::cerr << "busgame: " << fontError << "\n";

  std::string startError;
  if (!game.Start(startError)) {
    std::cerr << "busgame: " << startError << "\n";
    return 1;
  }
  engine::Engine& engine = game.engine();
  window.SyncScreenSize(engine);
  // Sound: our mixer on SDL's audio device, with the generated clips; silent
  // (one log line) where there is no device.
  auto& audio = engine.AddSubsystem<engine::SdlAudioBackend>();
  if (audio.Open()) audio.LoadWavClips(scenes::AssetPath("sounds"), engine::MediaContext::Current().clips);
  engine::MediaContext::Current().audioBackend = &audio;
  if (onStarted) onStarted(game);
  const bool scripted = !options.script.empty() && options.script != "-";
  // `--autoplay`: the bot walks the menus and plays while the player watches;
  // after a set-up script it only drives the bus of each level that loads.
  std::unique_ptr<AutoplayRun> autoplay;
  if (options.autoplay && !scripted)
    autoplay = std::make_unique<AutoplayRun>(game, [](const AutoplayEvent& e) {
      std::cout << "autoplay " << AutoplayEventKindName(e.kind) << ": " << e.text << std::endl;
    });

  engine::SpritePainters pictures;
  game::RegisterGamePictures(pictures);
  engine::GlCanvasPainter canvases;
  canvases.sprites = &pictures;
  canvases.textureOf = [&world](const engine::RenderTexture& texture) { return world.ColorTextureOf(texture); };
  engine::DesktopOverlay overlay;
  engine::DesktopInput input;
  input.SetButtonNames(HudButtonNames());
  input.SetBindings(run.keys);
  LoadGamepadMappings(configDir);
  overlay.helpLines = ControlsHelp(run.keys, KeyLabel);
  // The controls screen, from the help card and the settings panel: each
  // change applies at once and is saved.
  engine::ControlsEditor& controls = overlay.controls.editor;
  overlay.controls.keyLabel = KeyLabel;
  controls.onChanged = [&](const engine::KeyBindings& keys) {
    input.SetBindings(keys);
    overlay.helpLines = ControlsHelp(keys, KeyLabel);
    kept.keys = keys;
    std::string saveError;
    if (!settingsFile.Save(kept, saveError)) engine::Log::Warning("the key bindings are not saved: " + saveError);
  };
  auto openControls = [&] {
    overlay.helpVisible = false;
    controls.Open(input.bindings());
  };
  overlay.onOpenControls = openControls;
  input.capturing = [&controls] { return controls.visible(); };
  input.onCapturedKey = [&controls](int scancode) { controls.HandleKey(scancode); };
  ControlsButtonLink controlsButton(openControls);
  FrameRateSwitch frameRate;
  input.onWindowAction = [&](engine::InputAction action) {
    if (action == engine::InputAction::Help) overlay.helpVisible = !overlay.helpVisible;
    if (action == engine::InputAction::FrameRate) frameRate.Toggle(engine);
    if (action == engine::InputAction::Fullscreen) window.ToggleFullscreen();
    if (action == engine::InputAction::DebugPanel) ToggleDebugPanel();
  };
  auto* services = engine.GetSubsystem<engine::PlatformServices>();
  // From here the player answers: the test adverts stay until closed and the
  // consent question waits on screen. A set-up script runs before, answered
  // as headless runs are.
  auto handToPlayer = [&] {
    // A replay is watched, not played: its adverts and questions are answered as when it was recorded headless.
    if (!services || !options.replay.empty()) return;
    services->ads().SetAutoClose(false, 0.5);
    // The autoplay run answers the consent question as a headless run does, so
    // the bot never plays on under the window's modal dialog.
    if (!autoplay) overlay.Attach(services->consent());
  };
  if (!scripted) handToPlayer();

  engine::MediaContext& media = engine::MediaContext::Install(engine);
  media.cameraRenderer = [&world](engine::Camera& camera) { world.RenderCamera(camera); };
  media.pixelReader = [&world](engine::RenderTexture* source, const engine::PixelRect& rect, engine::Texture2D& target,
                               int x, int y) { return world.ReadPixels(source, rect, target, x, y); };

  FrameDrawer drawer{window, world, ui, text, canvases, overlay, engine};
  int drawn = 0;
  int status = 0;
  bool done = false;
  bool scripting = false;  // a set-up script's frames are stepped, not drawn
  const int captureFrame = std::max(1, options.frames);
  engine::Screenshot shot;
  engine::RenderHook& hook = engine.AddSubsystem<engine::RenderHook>([&] {
    controlsButton.Follow(engine);  // in a set-up script's frames too, so it can open the screen
    if (scripting) return;
    drawer.Draw();
    ++drawn;
    if (capturing && drawn == captureFrame) {
      std::string shotError;
      if (!shot.Capture(window.drawableSize(), shotError)) {
        std::cerr << "busgame: " << shotError << "\n";
        status = 1;
      }
      done = true;
    }
  });

  std::unique_ptr<AutoplayBotSwitch> bot;
  if (options.autoplay && scripted) {
    bot = std::make_unique<AutoplayBotSwitch>(engine);
    bot->Set(true);
  }
  // --script: driver commands set the game up before the window plays on.
  std::unique_ptr<Driver> driver;
  auto scriptStart = std::chrono::steady_clock::now();
  if (scripted) {
    driver = std::make_unique<Driver>(game);
    scripting = true;
    status = RunWindowScript(*driver, options.script);
    scripting = false;
    if (status != 0) done = true;
    handToPlayer();
  }
  const double scriptMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - scriptStart).count();
  FrameStats stats;

  auto preview = [&](const SDL_Event& event) {
    if (input.HandleEvent(event)) return true;
    const glm::ivec2 points = window.windowSize(), pixels = window.drawableSize();
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
      return overlay.HandlePress(engine::WindowToScreen({event.button.x, event.button.y}, points, pixels));
    if (event.type == SDL_FINGERDOWN) return overlay.HandlePress(engine::TouchToScreen({event.tfinger.x, event.tfinger.y}, pixels));
    if (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEMOTION || event.type == SDL_FINGERUP ||
        event.type == SDL_FINGERMOTION)
      return overlay.modal();
    return false;
  };

  // Losing the focus or being minimised pauses a level being played, as
  // its pause button would; the bot's and the tools' runs play on.
  window.onBackground = [&] {
    input.ReleaseAll();
    if (!autoplay && !bot && !capturing && !scripting) PauseTheLevel(engine);
  };

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!done) {
    const auto frameStart = std::chrono::steady_clock::now();
    if (!window.PumpEvents(engine, preview)) break;
    if (window.minimised() && !capturing) {
      // Nothing to show: sleep until the window comes back (or is closed).
      window.WaitForEvent(500);
      last = SDL_GetPerformanceCounter();
      continue;
    }
    input.Apply(engine);
    const Uint64 now = SDL_GetPerformanceCounter();
    // A capture steps exactly 1/60 s so the same frame shows the same thing.
    const double dt = capturing ? GameApp::kHeadlessStep : std::clamp(static_cast<double>(now - last) / frequency, 0.0, 0.25);
    last = now;
    const int drawnBefore = drawn;
    game.Frame(dt);
    frameRate.Follow(engine);
    if (autoplay) autoplay->Step();
    window.Swap();
    if (drawn != drawnBefore) stats.Presented(std::chrono::steady_clock::now());
    if (game.quitRequested()) break;
    if (minFrameSeconds > 0.0)
      std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(minFrameSeconds)));
  }

  // The window as the player left it, for the next run (a capture is a
  // tool's run and keeps nothing).
  if (!capturing) {
    kept.window = PlacementToKeep(kept.window, placedAtStart, PlacementOf(window));
    std::string saveError;
    if (!(kept == loaded) && !settingsFile.Save(kept, saveError))
      engine::Log::Warning("the window settings are not saved: " + saveError);
  }

  // Encoded after the last frame, so that the captured frame's time is its own.
  if (shot.captured()) {
    std::string shotError;
    if (!shot.WritePng(options.screenshot, shotError)) {
      std::cerr << "busgame: " << shotError << "\n";
      status = 1;
    }
  }
  if (!options.frameStats.empty() && !stats.Write(options.frameStats, launched, scriptMs)) {
    std::cerr << "busgame: cannot write the frame times to '" << options.frameStats << "'\n";
    if (status == 0) status = 1;
  }
  hook.Detach();
  driver.reset();
  bot.reset();
  media.cameraRenderer = nullptr;
  media.pixelReader = nullptr;
  if (services) services->consent().SetAskPlayer(nullptr);
  game.Quit();
  return status;
}

}  // namespace app
