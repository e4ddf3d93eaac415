// The terms of the happiness rule that belong to one house, shared by the rule itself and by
// the forecast that explains it.
#pragma once

#include "city/structure.h"

namespace game {

// A house's capacity: its base amount repeated for each added floor.
inline float HouseCapacity(const Structure& s) {
  return float(s.resourceAmmount * (s.KatSayisi + 1));
}

inline bool HasOpenNeed(const Structure& s) {
  return s.needMedic || s.needPolice || s.needFireman || s.needPark || s.needCollector;
}

// A finished house counts toward happiness while it has power and water and no open need.
inline bool IsHappyHome(const Structure& s) {
  return s.kind() == ResourceType::Capacity && s.power && s.water && !HasOpenNeed(s);
}

}  // namespace game
