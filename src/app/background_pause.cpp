/*
 * Pauses a running level by clicking its own pause button through the event system, once it has
 * checked that the button is showing and the pause panel is not.
 */
#include "app/background_pause.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"

namespace app {

namespace {
constexpr const char* kLevelPauseButton = "GamePause";
constexpr const char* kLevelPausePanel = "PanelPause";
}  // namespace

bool PauseTheLevel(engine::Engine& engine) {
  engine::GameObject* button = engine.FindGameObject(kLevelPauseButton, false);
  engine::EventSystem* ui = engine.GetSubsystem<engine::EventSystem>();
  if (!button || !button->activeInHierarchy() || !ui) return false;
  // Paused already: a second press would only stack another pause advert.
  if (engine::GameObject* panel = engine.FindGameObject(kLevelPausePanel, false); panel && panel->activeInHierarchy())
    return false;
  // The event system can still refuse the click, and the caller then gets false.
  return ui->Click(*button).ok;
}

}  // namespace app
