// The map overlays: which buildings an overlay speaks of and whether each is served, read
// from the same flags and links the economy and the service coverage set. No drawing here.
#pragma once

#include <optional>
#include <string_view>

#include "city/structure.h"

namespace game {

enum class OverlayKind { Off, Power, Water, Fire, Police, Health, Park, Garbage };
constexpr int kOverlayKindCount = int(OverlayKind::Garbage) + 1;

enum class Coverage {
  NotShown,  // the overlay does not speak of this building (a road, an office for parks, ...)
  Served,
  Unserved
};

// "off", "power", "water", "fire", "police", "health", "park", "garbage".
const char* OverlayName(OverlayKind kind);
std::optional<OverlayKind> OverlayFromName(std::string_view name);
// The overlay after `kind` in the button's cycle (off, power, ..., garbage, off).
OverlayKind NextOverlay(OverlayKind kind);
// The service index (0 fire .. 4 garbage) of a service overlay, else -1.
int OverlayServiceIndex(OverlayKind kind);

// Power and water: every finished building that demands them, served while supplied. Fire and
// police: finished houses and offices, served while linked to a station. Health, park and
// garbage: finished houses (the only ones those needs strike), served while linked to a
// hospital or collector, or in a park's range. A link outlives a demolished station, and so
// does its service: the vehicle still comes from the ruins' road.
Coverage Classify(const Structure& s, OverlayKind kind);

// The overlay a placement shows by itself: a power plant's, water works' or public service's
// own; Off for anything else or when not placing (`placingTur` -1 or destroy mode).
OverlayKind OverlayForPlacing(int placingTur);
// What the map shows: the placement's overlay while placing (when `followPlacing`), else the
// player's choice.
OverlayKind ShownOverlay(OverlayKind chosen, int placingTur, bool followPlacing);

}  // namespace game
