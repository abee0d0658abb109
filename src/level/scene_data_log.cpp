/*
 * Joins the component's kind, object name, field and problem into one error line; it just logs, so
 * callers choose whether to go on.
 */
#include "level/scene_data_log.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <string>

namespace game {

void LogSceneDataError(const engine::Component& owner, std::string_view field, std::string_view problem) {
  std::string line = owner.KindName();
  line += " '" + owner.gameObject().name + "': ";
  line += field;
  line += ' ';
  line += problem;
  engine::Log::Error(line);
}

}  // namespace game
