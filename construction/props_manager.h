// Terrain props: the kinds (trees, rocks, ...; kind 4 is a burnt building's debris), the
// scatter of a new city and the debris a fire leaves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "city/grid_pos.h"
#include "engine/scene/component.h"
#include "engine/scene/object_template.h"

namespace game {

struct Prop {
  std::shared_ptr<const engine::ObjectTemplate> Prefab;
  int Ammount = 0;        // placements attempted for a new city
  int CostOfRemoval = 0;  // money to clear one
  std::string Name;
};

inline constexpr int kDebrisProp = 4;

class PropsManager : public engine::Component {
 public:
  std::vector<Prop> PropTypes;  // a prop's kind is its position here

  // Scatters the props of a new city with a generator seeded from the clock (or from
  // `seed` when set, for reproducible tests and scripts).
  void CreateProps();
  // One debris prop on the cell, recorded in the city.
  void CreateDebris(GridPos cell);
  // Makes the object of a prop of `kind` on a cell and enters it into the grid.
  engine::SceneObject& PlaceProp(int kind, GridPos cell);

  bool seeded = false;
  unsigned long long seed = 0;
};

}  // namespace game
