// One pending construction job: a new building (yRotation -1) or a floor addition.
#include "city/construction.h"

#include "engine/platform/date_text.h"

namespace game {

Construction::Construction(int x, int z, int kind, int level, int index, TimePoint start,
                           TimePoint finish, int yaw)
    : Tur(kind),
      Level(level),
      Index(index),
      yRotation(yaw),
      xPosition(x),
      zPosition(z),
      FinishDate(engine::FormatDateTime(finish)),
      StartDate(engine::FormatDateTime(start)) {}

}  // namespace game
