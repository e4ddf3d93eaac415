// The game's three scenes by number: 0 the main menu, 1 the loading screen, 2 the city.
#pragma once

#include "scenes/city_scene.h"

namespace engine {
class Engine;
}

namespace game {

void RegisterGameScenes(engine::Engine& engine, CitySceneOptions city);

}  // namespace game
