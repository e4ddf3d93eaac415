// Road pieces: cell-sized tiles the auto-tiler turns to join roads edge to edge.
#pragma once

#include "engine/scene/object_template.h"

namespace content {

// Cross-section shared by every piece, so neighbours line up (world units, cell 2 wide).
constexpr float kRoadCell = 2.0f;
constexpr float kPavementWidth = 0.32f;
constexpr float kAsphaltTop = 0.02f;
constexpr float kPavementTop = 0.07f;
constexpr float kRoadColliderTop = 0.04f;  // what cars drive on

// Sides of a cell, at yaw 0.
enum RoadSide : unsigned { kEast = 1, kWest = 2, kNorth = 4, kSouth = 8 };  // +x, -x, +z, -z

// The walkers' and cars' waypoint markers of a piece with these open sides, its marker
// helper, and on junctions the crossing that lets one car through at a time.
void AddRoadMarkers(engine::ObjectTemplate& piece, unsigned open);

}  // namespace content
