// Tunable values of the need events and fires: how often events strike, which buildings
// their service spares, and how long a fire takes to spread and to burn a building down.
#pragma once

namespace content {

// Seconds between two events: this divided by (citizens + 1), in whole numbers, at most
// kEventIntervalMax; a city of 1000 or more gets one every frame.
constexpr int kEventIntervalScale = 1000;
constexpr float kEventIntervalMax = 90;

// A building whose nearest service of the event's kind is at most this many cells away is
// spared that kind of event; ordinary cars skip trips this short too.
constexpr float kEventDistanceMin = 3;

// Seconds of game time: a fire spreads to one neighbouring house this often, and burns its
// building down after this long unless the fire engine arrives first.
constexpr float kFireSpreadCooldown = 20;
constexpr float kFireLength = 40;

}  // namespace content
