// Footprints: the world positions a catalogue variant covers from an anchor, and the
// averages that centre a building on them.
#pragma once

#include <vector>

#include "city/array2d.h"
#include "city/catalogue.h"
#include "city/grid_pos.h"
#include "engine/math.h"

namespace game {

using Footprint = Array2D<GridPos>;

// Xsize x Zsize world positions, [i, j] = (x + 2i, z + 2j); [0, 0] is the anchor.
Footprint getSquares(const structure& str, int xPos, int zPos);
// Integer averages of a footprint's x and z (exact: the centre of the covered cells).
engine::Vec2 OrtalamaAl(const Footprint& positions);
engine::Vec2 OrtalamaAl(const structure& str, int xPos, int zPos);
// Float averages of a placed building's cell lists (cells, not world units).
engine::Vec2 OrtalamaAl(const std::vector<int>& xPositions, const std::vector<int>& zPositions);

}  // namespace game
