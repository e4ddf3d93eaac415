// One cell of the city grid: what occupies it and the scene object standing on it.
#pragma once

#include "city/cell_type.h"
#include "engine/scene/handle.h"

namespace game {

struct Tile {
  Tile() = default;
  Tile(engine::ObjectHandle object, CellType type) : cellType(type), structure(object) {}

  CellType cellType = CellType::Empty;
  // Every footprint cell of a building refers to the building's object (or to its site
  // marker while a new building is pending).
  engine::ObjectHandle structure;
};

}  // namespace game
