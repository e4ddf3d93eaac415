// Loads what the city is made of from content/: the catalogue, the prop kinds, the templates
// and the sounds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "scenes/city_world.h"

namespace game {

std::filesystem::path ContentDir();
// nullopt with a one-line reason when a content file is missing or broken.
std::optional<CityContent> LoadCityContent(std::string& error);

}  // namespace game
