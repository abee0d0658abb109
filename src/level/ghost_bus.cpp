/*
 * Moves a see-through bus along a recorded path in step with game time. Awake marks the start and
 * hides the body; Update then fetches the saved path if none was looked for, asks At for the
 * present place, and shows or hides the body by whether there is one. The player's choice lives in
 * PlayerPrefs, with shown_ as the working copy.
 */
#include "level/ghost_bus.h"

#include "level/drive_recorder.h"
#include "level/t_game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/text.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

float LerpYaw(float a, float b, float t) {
  constexpr float kPi = 3.14159265358979f;
  float d = b - a;
  while (d > kPi) d -= 2.f * kPi;
  while (d <= -kPi) d += 2.f * kPi;
  // From 3.0 to -3.0 at t = 0.5 this gives about 3.14, the short way round, not 0. The result may
  // pass pi, which a rotation angle allows.
  return a + d * t;
}

}  // namespace

bool GhostBus::Wanted() { return engine::PlayerPrefs::GetInt(kShownKey) != 0; }

void GhostBus::Awake() {
  const engine::Engine* e = engine::Engine::Current();
  startTime_ = e ? e->time.time : 0.0;
  shown_ = Wanted();
  if (body) body->SetActive(false);
  ShowCaption();
}

void GhostBus::ToggleGhost() {
  shown_ = !Wanted();
  engine::PlayerPrefs::SetInt(kShownKey, shown_ ? 1 : 0);
  // Comes after the save, because the caption reads the stored choice again.
  ShowCaption();
}

void GhostBus::ShowCaption() {
  if (toggleCaption) toggleCaption->text = Wanted() ? "Ghost: On" : "Ghost: Off";
}

void GhostBus::Follow(std::vector<PathSample> path) {
  path_ = std::move(path);
  // Set even for an empty path, so the saved ghost does not replace what was given.
  looked_ = true;
}

void GhostBus::LoadSavedGhost() {
  const TGameManager* manager = TGameManager::Instance.get();
  // looked_ stays false here, so Update tries again next frame. Past this point a missing or
  // refused file is not tried again.
  if (!manager || !manager->levelManager) return;  // the level is not chosen yet
  looked_ = true;
  const std::filesystem::path file = DriveRecorder::GhostFile(manager->currentMode, manager->currentLevel);
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return;
  std::string error;
  // Any build's ghost will do: only its path is shown.
  std::optional<DriveRecording> saved = ReadRecordingFile(file, "", error);
  if (!saved) {
    engine::Log::Warning("ghost bus: " + file.string() + ": " + error + "; no ghost this time");
    return;
  }
  if (saved->mode != manager->currentMode || saved->level != manager->currentLevel) return;
  path_ = std::move(saved->path);
}

std::optional<PathSample> GhostBus::At(float time) const {
  if (path_.empty() || time > path_.back().time) return std::nullopt;
  // Finds the first sample later than `time`, so the path must be in time order. With samples at
  // 0.2 and 0.3, time 0.25 lies between them with k = 0.5.
  const auto after = std::upper_bound(path_.begin(), path_.end(), time,
                                      [](float t, const PathSample& s) { return t < s.time; });
  if (after == path_.begin()) return path_.front();
  const PathSample& a = *(after - 1);
  // Reached when `time` equals the last sample's time; there is no later one to blend with.
  if (after == path_.end()) return a;
  const PathSample& b = *after;
  const float span = b.time - a.time;
  const float k = span > 0.f ? (time - a.time) / span : 0.f;
  return PathSample{time, a.position + (b.position - a.position) * k, LerpYaw(a.yaw, b.yaw, k)};
}

void GhostBus::Update() {
  engine::GameObject* shape = body.get();
  if (!shape) return;
  if (!shown_) {
    if (shape->activeSelf()) shape->SetActive(false);
    return;
  }
  if (!looked_) LoadSavedGhost();
  const engine::Engine* e = engine::Engine::Current();
  // Subtracted as doubles and only then narrowed, which keeps precision when the game clock is
  // large.
  const std::optional<PathSample> where = e ? At(static_cast<float>(e->time.time - startTime_)) : std::nullopt;
  if (shape->activeSelf() != where.has_value()) shape->SetActive(where.has_value());
  if (!where) return;
  shape->transform().SetPosition(where->position);
  shape->transform().SetRotation(glm::angleAxis(where->yaw, glm::vec3(0.f, 1.f, 0.f)));
}

}  // namespace game
