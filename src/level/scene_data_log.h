#pragma once

#include <string_view>

namespace engine {
class Component;
}

namespace game {

// Logs bad scene data as an error naming the component, its object and the
// field: "TBusManager 'Bus': gateCamBlend is not set; <what happens instead>".
void LogSceneDataError(const engine::Component& owner, std::string_view field, std::string_view problem);

}  // namespace game
