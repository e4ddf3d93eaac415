// The save file PlayerData.json: the city record as compact JSON in a fixed key order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "city/catalogue.h"
#include "city/player.h"

namespace game {

inline constexpr const char* kSaveFileName = "PlayerData.json";

// The whole record; the grid, service lists, supply flags, links and panels are not written.
// Always valid JSON: a float that is not finite is written as its field's default (logged), and
// bytes of a string that are not UTF-8 as U+FFFD.
std::string WriteSaveText(const Player& player);

// What a restored city may refer to.
struct SaveFileRules {
  const Catalogue* catalogue = nullptr;  // null: kinds, levels and variants are not checked
  int propKinds = 0;                     // 0: prop kinds are not checked
  int mapSizeX = 32, mapSizeZ = 32;
};

// Reads a save text into a record whose grid and service lists are still empty. nullopt, with
// a one-line reason in `error`, for text the game cannot use: not JSON, a key missing or of the
// wrong type, a number beyond what the economy can sum, a structure off the grid or with
// unequal cell lists or an entry the catalogue lacks. Props that cannot be used are dropped,
// and a float too large for a float takes its field's default; each is named in `notes` (one
// line each) and the rest of the city is kept.
// Job dates are not checked here: the restore finishes a job whose date does not parse.
std::optional<Player> ReadSaveText(std::string_view text, const SaveFileRules& rules,
                                   std::string& error, std::vector<std::string>& notes);

}  // namespace game
