// Scene values of the player's controls: camera bounds and speeds, the default view, the
// picking layers. Tuned here, read by the scene wiring.
#pragma once

#include "content/layers.h"
#include "engine/math.h"
#include "engine/physics/physics_world.h"

namespace content::controls {

// Camera position bounds, world units. The map spans 0..64 on x and z; the camera stands
// south of what it looks at, so z reaches further south than the map.
constexpr float kMinX = -6, kMaxX = 70;
constexpr float kMinZ = -40, kMaxZ = 56;
constexpr float kMinY = 2, kMaxY = 64;

constexpr float kPanSpeed = 20;   // world units per second per screen of finger offset
constexpr float kZoomSpeed = 50;  // world units per second per pixel of pinch
constexpr float kWheelStep = 3;   // world units along the view per wheel notch
// Keyboard: world units per second at the default height; scaled with the height so a
// key press crosses about the same share of the screen whatever the zoom.
constexpr float kKeyPanSpeed = 24;
constexpr float kKeyZoomSpeed = 24;  // world units per second along the view
constexpr float kKeyPanReferenceHeight = 30;

// The opening view: the first road and the cells north of it, at the full 60 degree pitch.
constexpr engine::Vec3 kDefaultCameraPosition{16, 26, -14};
constexpr float kDefaultCameraYaw = 0;  // looking north, along +z

constexpr float kMarkerAlpha = 150;  // footprint marker opacity, 0..255

// Picking: the ground for the cursor; the preview and roads first, then buildings and props.
constexpr std::uint32_t kGroundMask = engine::LayerBit(kGroundLayer);
constexpr std::uint32_t kPlacementMask = engine::LayerBit(kRoadLayer);
constexpr std::uint32_t kStructureMask =
    engine::LayerBit(kBuildingLayer) | engine::LayerBit(kPropLayer);

}  // namespace content::controls
