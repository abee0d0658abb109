#pragma once

// The garage parts of the "MainMenu" scene (main_menu_scene.h).

#include "scenes/main_menu_scene.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {
class BusSelection;
class MainMenu;
}  // namespace game

namespace scenes {

// The bus behind the main menu screen, in the given bus's paint; inactive.
engine::GameObject* BuildTimelineBus(const BusDefinition& bus);
// One showroom bus per definition ("vehicle 0", ...), inactive, with its
// door, its drive-in and drive-out tweens and its door opener; the garage's
// list and its entrance and exit sounds.
void BuildShowroom(game::BusSelection& garage, const std::vector<BusDefinition>& buses,
                   engine::GameObject* showroomCamera);
// "busSelectionPanel": Back, Previous, Next, the four rating bars, the price
// tag, Buy, Select and Try, under the canvas group that blocks them.
void BuildGarageScreen(engine::GameObject& canvas, game::BusSelection& garage, game::MainMenu& menu);
void BuildNotEnoughPanel(engine::GameObject& canvas, game::BusSelection& garage);

}  // namespace scenes
