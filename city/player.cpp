// The one city record and its small operations.
#include "city/player.h"

#include <algorithm>

#include "sim/election_manager.h"

namespace game {

// The extra row and column make the far edge a valid index: a 32 by 32 map gets a 33 by 33 grid,
// indexed 0 to 32.
Player::Player(int mapSizeX, int mapSizeZ, std::string playerId)
    : Tilemap(mapSizeX + 1, mapSizeZ + 1),
      PlayerID(std::move(playerId)),
      DaysLeft(ElectionManager::ElectionEveryXday),
      Money(15000) {}

// A negative amount takes a contribution back. Totals are not clamped, so they can fall below
// zero.
void Player::ChangeResource(ResourceType type, int amount) {
  switch (type) {
    case ResourceType::Capacity: Capacity += amount; break;
    case ResourceType::Office: Office += amount; break;
    case ResourceType::Power: Power += amount; break;
    case ResourceType::Water: Water += amount; break;
    default: break;
  }
}

StructurePtr Player::GetStructureFromPosition(GridPos cell) const {
  // Searches the records rather than the grid, so it needs no rebuilt Tilemap. The second bound on
  // i keeps lists of unequal length from being read past the shorter one.
  for (const auto& s : Structures)
    for (std::size_t i = 0; i < s->xPositions.size() && i < s->zPositions.size(); ++i)
      if (s->xPositions[i] == cell.x && s->zPositions[i] == cell.z) return s;
  return nullptr;
}

std::vector<StructurePtr>* Player::ServiceList(int service) {
  switch (service) {
    case 0: return &FireStations;
    case 1: return &PoliceStations;
    case 2: return &Hospitals;
    case 3: return &Parks;
    case 4: return &Collectors;
    default: return nullptr;
  }
}

void Player::RemoveServiceFrom(GridPos cell, int service) {
  auto* list = ServiceList(service);
  if (!list) return;
  // Only the anchor is compared, so passing another cell of a larger building's footprint removes
  // nothing. Erasing drops this list's reference; the record in Structures remains.
  auto it = std::find_if(list->begin(), list->end(), [&](const StructurePtr& s) {
    return s->anchorX() == cell.x && s->anchorZ() == cell.z;
  });
  if (it != list->end()) list->erase(it);
}

}  // namespace game
