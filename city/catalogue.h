// The building catalogue: for each kind its levels, for each level its price, construction
// time and look-alike variants. Authoring data; never changed while the game runs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "city/cell_type.h"
#include "engine/scene/object_template.h"

namespace game {

using TemplatePtr = std::shared_ptr<const engine::ObjectTemplate>;

// One variant (lower case, distinct from the city record Structure).
struct structure {
  int Xsize = 1, Zsize = 1;  // footprint in cells along x and z
  int height = 1;            // needs panel height x 2 above the building
  std::string Name;          // empty: the kind's default name
  TemplatePtr prefab;        // the finished building (for roads: the piece)
  TemplatePtr katPrefab;     // one added floor
  int ResourceAmmount = 0;   // per floor: capacity, jobs, power, water; services: range
};

struct BinaLevelleri {
  std::vector<structure> Binalar;  // at least one
  int cost = 0;                    // price of an order (a road: one cell)
  double LengthSeconds = 0;        // construction time of a new building
};

struct StructureClass {
  std::vector<BinaLevelleri> Leveller;  // level 0 first
  ResourceType type = ResourceType::Road;
  bool requireRoadConnection = false;
};

// What one floor of a variant may add, at most: a full map of buildings keeps the city's
// totals, and the tax on as many citizens, within 32 bits.
inline constexpr int kMaxResourceAmount = 10'000;

// Entry k describes kind k; exactly one entry per kind, in kind order.
using Catalogue = std::vector<StructureClass>;

bool HasEntry(const Catalogue& c, int kind, int level);
bool HasEntry(const Catalogue& c, int kind, int level, int index);

}  // namespace game
