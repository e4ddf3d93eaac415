// The map overlays' classification.
#include "sim/overlay_classification.h"

#include <array>

namespace game {

namespace {

// Converts overlays to and from names, service indexes and placement kinds, and judges a
// building's coverage under one overlay from its flags and links. The conversions are arithmetic
// on enum order, so this table, OverlayKind and the service indexes have to be reordered together.
// ShownOverlay goes through OverlayForPlacing, while Classify stands alone and changes nothing.
constexpr std::array<const char*, kOverlayKindCount> kNames = {
    "off", "power", "water", "fire", "police", "health", "park", "garbage"};

bool IsHouse(const Structure& s) { return s.kind() == ResourceType::Capacity; }
bool IsOffice(const Structure& s) { return s.kind() == ResourceType::Office; }

Coverage ServedIf(bool served) { return served ? Coverage::Served : Coverage::Unserved; }

}  // namespace

const char* OverlayName(OverlayKind kind) { return kNames[std::size_t(kind)]; }

// Compares the text itself, case included; an unknown name gives nullopt rather than Off.
std::optional<OverlayKind> OverlayFromName(std::string_view name) {
  for (int i = 0; i < kOverlayKindCount; ++i)
    if (name == kNames[std::size_t(i)]) return OverlayKind(i);
  return std::nullopt;
}

OverlayKind NextOverlay(OverlayKind kind) {
  // Garbage is 7, so (7 + 1) % 8 wraps to 0, which is Off.
  return OverlayKind((int(kind) + 1) % kOverlayKindCount);
}

int OverlayServiceIndex(OverlayKind kind) {
  // Fire is 3, so Garbage gives 7 - 3 = 4; Off, Power and Water come before Fire and give -1.
  return kind >= OverlayKind::Fire ? int(kind) - int(OverlayKind::Fire) : -1;
}

Coverage Classify(const Structure& s, OverlayKind kind) {
  if (s.construction) return Coverage::NotShown;
  const bool house = IsHouse(s), office = IsOffice(s);
  switch (kind) {
    case OverlayKind::Off:
      return Coverage::NotShown;
    case OverlayKind::Power:
    case OverlayKind::Water: {
      const ResourceType k = s.kind();
      // The consumption pass never sets supply flags on these kinds, so their values would say
      // nothing about service.
      if (k == ResourceType::Road || k == ResourceType::Power || k == ResourceType::Water)
        return Coverage::NotShown;
      return ServedIf(kind == OverlayKind::Power ? s.power : s.water);
    }
    case OverlayKind::Fire:
      // No distance is measured here: a link is only made within the station's range, so having
      // one is enough.
      return house || office ? ServedIf(s.ClosestFireStation != nullptr) : Coverage::NotShown;
    case OverlayKind::Police:
      return house || office ? ServedIf(s.ClosestPoliceStation != nullptr) : Coverage::NotShown;
    case OverlayKind::Health:
      return house ? ServedIf(s.ClosestHospital != nullptr) : Coverage::NotShown;
    case OverlayKind::Park:
      return house ? ServedIf(s.park) : Coverage::NotShown;
    case OverlayKind::Garbage:
      return house ? ServedIf(s.ClosestCollector != nullptr) : Coverage::NotShown;
  }
  return Coverage::NotShown;
}

OverlayKind OverlayForPlacing(int placingTur) {
  // Power plant to garbage collection, in kind order, are the overlays from power on.
  constexpr int first = int(ResourceType::Power), last = int(ResourceType::Collector);
  // Guards the span only, 7 - 1 = 6 steps on both sides; a swap of kinds inside it would still
  // compile and show the wrong overlay.
  static_assert(last - first == int(OverlayKind::Garbage) - int(OverlayKind::Power));
  if (placingTur < first || placingTur > last) return OverlayKind::Off;
  return OverlayKind(placingTur - first + int(OverlayKind::Power));
}

OverlayKind ShownOverlay(OverlayKind chosen, int placingTur, bool followPlacing) {
  const OverlayKind placing = followPlacing ? OverlayForPlacing(placingTur) : OverlayKind::Off;
  // Off doubles as "this placement has no overlay", which lets the player's choice stay on screen.
  return placing != OverlayKind::Off ? placing : chosen;
}

}  // namespace game
