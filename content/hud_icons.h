// Icons of the HUD and the panels, drawn in code: the city's figures, the seven faces, the
// traffic switches and one picture per building kind for the build menu.
#pragma once

#include "engine/ui/sprite.h"

namespace content {

enum class HudIcon {
  Money,
  People,
  Power,
  Water,
  Fire,
  Police,
  Health,
  Home,
  Jobless,
  Bank,
  BuildBank,  // the parliament with a plus: build one
  Walker,
  Car,
  Day
};

// Shared per icon: the same sprite every call (64 x 64, colour on transparency).
engine::SpritePtr Icon(HudIcon icon);
// Face 0 is the saddest, 6 the happiest.
engine::SpritePtr Face(int index);
constexpr int kFaceCount = 7;
// A picture of a building kind (a ResourceType value, 0 road .. 10 parliament); level 1
// draws the bigger building of the kind.
engine::SpritePtr BuildingPicture(int kind, int level);

}  // namespace content
