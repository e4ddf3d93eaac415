// Physics and picking layers of the authored content; the game's rays and overlaps mask by them.
#pragma once

namespace content {

constexpr int kGroundLayer = 8;
constexpr int kBuildingLayer = 9;
constexpr int kRoadLayer = 10;
constexpr int kPropLayer = 11;

}  // namespace content
