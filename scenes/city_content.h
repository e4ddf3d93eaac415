// Loads what the city is made of: the catalogue and prop kinds from the content directory,
// the templates and the sounds built in code.
#pragma once

#include <optional>
#include <string>

#include "scenes/city_world.h"

namespace game {

// nullopt with a one-line reason when a content file is missing or broken.
std::optional<CityContent> LoadCityContent(std::string& error);

}  // namespace game
