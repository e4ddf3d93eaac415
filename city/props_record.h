// One terrain prop on the map: its cell and its kind (kind 4 is a burnt building's debris).
#pragma once

#include <cstdint>

namespace game {

struct Props {
  std::int32_t x = 0, z = 0;
  std::int32_t index = 0;  // position of the kind in the prop catalogue
};

}  // namespace game
