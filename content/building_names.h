// What the player calls each building, by kind and level (the catalogue's order).
#pragma once

#include <iterator>

namespace content {

// "House", "Apartments", "Power Plant", ...; "Building" for a kind or level not listed.
inline const char* BuildingName(int kind, int level) {
  constexpr const char* kNames[][2] = {
      {"Road", "Road"},           {"House", "Apartments"},          {"Workshop", "Factory"},
      {"Power Plant", nullptr},   {"Water Works", nullptr},         {"Fire Station", "Fire HQ"},
      {"Police Station", "Police HQ"}, {"Clinic", "Hospital"},      {"Park", nullptr},
      {"Garbage", nullptr},       {"Parliament", nullptr},
  };
  if (kind < 0 || kind >= int(std::size(kNames)) || level < 0 || level > 1) return "Building";
  const char* name = kNames[kind][level];
  return name ? name : "Building";
}

}  // namespace content
