#pragma once

#include "platform/core/subsystem.h"
#include "platform/media/audio_clip_library.h"
#include "platform/media/pixel_rect.h"
#include "platform/media/render_settings.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AudioBackend;
class Camera;
class Engine;
class RenderTexture;
class Texture2D;

// The media state of one engine: render settings, the audio listener's
// volume and pause, the active render texture, the enabled cameras, the clip
// library and the hooks a window's backends fill in. Headless every hook is
// empty and the state alone is kept, so logic and tests see what a window
// would show.
//
// It is a subsystem of its engine. Current() adds it on first use; the app
// should call Install() at start-up so it is never added while the engine
// walks its subsystems inside a frame.
class MediaContext : public Subsystem {
 public:
  static MediaContext& Install(Engine& engine);
  // Of the current engine; a per-thread spare when there is no engine.
  static MediaContext& Current();

  void Shutdown() override;

  RenderSettings renderSettings;
  AudioClipLibrary clips;

  // AudioListener's global volume (0..1) and pause.
  float listenerVolume = 1.f;
  bool listenerPaused = false;

  // Size of the screen that cameras without a target texture draw to. The
  // window sets its drawable size; headless keeps a fixed 1920x1080.
  int screenWidth = 1920;
  int screenHeight = 1080;
  // What the screen shows headless: the clear colour of the last camera
  // rendered to it.
  glm::vec4 screenColor{0.f, 0.f, 0.f, 1.f};

  std::shared_ptr<RenderTexture> activeRenderTexture;

  // Enabled cameras in the order they were enabled (see Camera::allCameras).
  std::vector<Camera*> cameras;

  // Window hooks. The audio backend hears every play, stop, pause and
  // one-shot; it must clear this pointer before it goes away.
  AudioBackend* audioBackend = nullptr;
  // Draws a camera (Camera::Render).
  std::function<void(Camera&)> cameraRenderer;
  // Reads real pixels for Texture2D::ReadPixels from the source (null: the
  // screen); returns false to fall back to the headless fill.
  std::function<bool(RenderTexture* source, const PixelRect& rect, Texture2D& target, int x, int y)> pixelReader;
};

}  // namespace engine
