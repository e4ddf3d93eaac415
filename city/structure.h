// One road cell or one building of the city, finished or pending.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "city/cell_type.h"
#include "engine/scene/handle.h"

namespace game {

class ResourceNeedsPanel;

struct Structure {
  // The yaw arrives as a float and is truncated toward zero (89.99 is stored as 89).
  Structure(std::vector<int> xs, std::vector<int> zs, float yaw, ResourceType kind, int amount,
            int level, int index, bool isConstruction, int floors = 0,
            engine::Handle<ResourceNeedsPanel> needsPanel = {});

  // Persisted, in save-file order.
  std::int32_t y_rotation = 0;
  std::vector<int> xPositions, zPositions;  // cells; entry 0 is the anchor
  bool construction = false;                // a new building still being built
  std::int32_t Level = 0;
  std::int32_t Index = 0;  // variant; for roads the piece (0 straight ... 4 four-way)
  std::int32_t Tur = 0;    // the kind, a ResourceType value
  std::int32_t resourceAmmount = 0;  // per floor; -1 for road cells
  std::int32_t KatSayisi = 0;        // floors added on top of the base
  bool katYukseltme = false;         // a floor addition is being built
  bool needPolice = false, needMedic = false, needFireman = false, needPark = false,
       needCollector = false;

  // Rebuilt while the scene runs; never saved.
  bool water = false, power = false, park = false;
  std::shared_ptr<Structure> ClosestHospital, ClosestFireStation, ClosestPoliceStation,
      ClosestCollector;
  engine::Handle<ResourceNeedsPanel> panel;

  int anchorX() const { return xPositions.empty() ? 0 : xPositions[0]; }
  int anchorZ() const { return zPositions.empty() ? 0 : zPositions[0]; }
  ResourceType kind() const { return static_cast<ResourceType>(Tur); }
};

// Records are shared: the service lists and the Closest* links hold the same objects as
// Player::Structures, and a link keeps a demolished building's record alive.
using StructurePtr = std::shared_ptr<Structure>;

}  // namespace game
