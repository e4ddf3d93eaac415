// One pending construction job: a new building (yRotation -1) or a floor addition.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace game {

using TimePoint = std::chrono::system_clock::time_point;

struct Construction {
  Construction() = default;
  // Formats both times into the date text of the player's regional settings.
  Construction(int x, int z, int kind, int level, int index, TimePoint start, TimePoint finish,
               int yaw = -1);

  std::int32_t Tur = 0, Level = 0, Index = 0;
  std::int32_t yRotation = -1;  // -1: a new building; else the yaw of the building that grows
  std::int32_t xPosition = 0, zPosition = 0;  // anchor cell
  std::string FinishDate, StartDate;

  bool isFloor() const { return yRotation != -1; }
};

}  // namespace game
