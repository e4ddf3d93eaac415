// What the main menu shows behind its panel: a hamlet by the first road of every new city,
// trees around it, and the slowly circling camera that looks at it.
#pragma once

#include "engine/math.h"

namespace content::menu_backdrop {

struct Piece {
  const char* templateName;
  engine::Vec3 at;  // world units
  float yaw;        // whole degrees
};

constexpr Piece kPieces[] = {
    {"road.straight", {10, 0, 0}, 90},    {"road.straight", {10, 0, 2}, 90},
    {"road.three_way", {10, 0, 4}, 0},    {"road.straight", {12, 0, 4}, 0},
    {"road.straight", {14, 0, 4}, 0},     {"road.straight", {10, 0, 6}, 90},
    {"house.cottage", {8, 0, 2}, 90},     {"house.bungalow", {12, 0, 2}, 270},
    {"house.townhouse", {12, 0, 6}, 180}, {"house.farmhouse", {8, 0, 6}, 90},
    {"house.terrace", {14, 0, 6}, 180},   {"decor.tree", {5, 0, 3}, 0},
    {"decor.pine", {6, 0, 8}, 40},        {"decor.tree", {17, 0, 2}, 10},
    {"decor.pine", {16, 0, 9}, 0},        {"decor.tree", {4, 0, 10}, 70},
    {"decor.pine", {19, 0, 6}, 20},       {"decor.rock", {7, 0, -1}, 0},
};

constexpr engine::Vec3 kFocus{11, 0, 4};          // the camera circles this point
constexpr engine::Vec3 kCameraOffset{-3, 8, -21};  // from the focus, turning with it
// Where the camera looks, from the focus: left of the hamlet, so it shows beside the panel.
constexpr engine::Vec3 kLookOffset{-6, 3, 0};
constexpr float kTurnPerFrame = 0.03f;  // degrees
constexpr engine::Vec3 kSunAngles{45, 130, 0};

}  // namespace content::menu_backdrop
