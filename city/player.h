// The one city record: structures, pending jobs, props, money, totals and election state,
// plus the cell grid and the service lists that are rebuilt whenever a city is loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "city/construction.h"
#include "city/grid_pos.h"
#include "city/props_record.h"
#include "city/structure.h"
#include "city/tile_grid.h"

namespace game {

// The tax rate of a new city (the HUD's slider starts there).
inline constexpr float kStartingTaxRate = 0.1f;

class Player {
 public:
  Player() = default;  // an empty record for the save-file reader to fill
  // A new city: an empty (x + 1) x (z + 1) grid, 15000 money, a full election term.
  Player(int mapSizeX, int mapSizeZ, std::string playerId);

  // Not persisted.
  TileGrid Tilemap;

  // Persisted, in save-file order.
  std::vector<StructurePtr> Structures;
  std::vector<Construction> Constructions;
  std::string PlayerID;
  std::vector<Props> PropsList;  // "Props" in the save file
  std::int32_t Population = 0;
  float OyOrani = 0;
  std::string LastSave;  // always empty
  std::int32_t DaysLeft = 0;
  float NormalTimer = 0;
  std::int32_t Money = 0;
  std::int32_t Power = 0, Water = 0, Office = 0, Capacity = 0;
  float TaxRate = 0;
  bool Bank = false;

  // Not persisted: finished service buildings, the same records as in Structures.
  std::vector<StructurePtr> Hospitals, FireStations, PoliceStations, Parks, Collectors;

  // Adds amount to Capacity, Office, Power or Water; other kinds have no total.
  void ChangeResource(ResourceType type, int amount);
  // The first structure whose footprint holds the cell (any entry), or null.
  StructurePtr GetStructureFromPosition(GridPos cell) const;
  // Removes the first structure anchored at the cell from service list `service` (0 fire,
  // 1 police, 2 hospital, 3 park, 4 garbage); anything else changes nothing.
  void RemoveServiceFrom(GridPos cell, int service);
  // The service list of a service index, or null for any other index.
  std::vector<StructurePtr>* ServiceList(int service);
};

}  // namespace game
