// What occupies a map cell, and the kinds of structure (each kind is its catalogue index).
#pragma once

#include <cstdint>

namespace game {

enum class CellType : std::int32_t { Empty = 0, Road = 1, Structure = 2, Props = 3 };

enum class ResourceType : std::int32_t {
  Road = 0,
  Capacity = 1,  // house: its amount is housing capacity
  Office = 2,    // its amount is jobs
  Power = 3,
  Water = 4,
  FireSafety = 5,
  Security = 6,
  Health = 7,
  Park = 8,
  Collector = 9,
  Bank = 10,  // the parliament; opens the budget panel
};

inline constexpr int kKindCount = 11;
inline constexpr int kFirstServiceKind = 5;  // service index = kind - 5
inline constexpr int kServiceCount = 5;

}  // namespace game
