// One road cell or one building of the city, finished or pending.
#include "city/structure.h"

#include <utility>

namespace game {

Structure::Structure(std::vector<int> xs, std::vector<int> zs, float yaw, ResourceType kind,
                     int amount, int level, int index, bool isConstruction, int floors,
                     engine::Handle<ResourceNeedsPanel> needsPanel)
    : y_rotation(static_cast<std::int32_t>(yaw)),
      xPositions(std::move(xs)),
      zPositions(std::move(zs)),
      construction(isConstruction),
      Level(level),
      Index(index),
      Tur(static_cast<std::int32_t>(kind)),
      resourceAmmount(amount),
      KatSayisi(floors),
      panel(needsPanel) {}

}  // namespace game
