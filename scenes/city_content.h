// Loads what the city is made of: the catalogue and prop kinds from the content directory,
// the templates and the sounds built in code.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/city_world.h"

namespace game {

// The content files as the game takes them, over the game's own templates; nullopt with the
// fault in one line. The catalogue must also hold only kinds and levels that have an upkeep.
std::optional<CatalogueFile> ReadGameCatalogue(std::string_view text, std::string& error);
std::optional<std::vector<Prop>> ReadGamePropKinds(std::string_view text, std::string& error);

// From the given directory; nullopt with "<file path>: <fault>" when a file is missing,
// unreadable or broken.
std::optional<CityContent> LoadCityContent(const std::filesystem::path& dir, std::string& error);
// From the directory the content search finds (the log names it).
std::optional<CityContent> LoadCityContent(std::string& error);

}  // namespace game
