// The status panel of the running term: the vote share with its bar and the days left.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"

namespace game {

// The share in percent with one decimal, in the player's regional format ("63.4").
std::string VoteShareText(float oyOrani);

class ElectionsPanel : public engine::Component {
 public:
  engine::Handle<engine::Text> oyOraniText, daysLeft;
  engine::Handle<engine::Image> stats;  // filled to the share

  void Update() override;  // every frame while active
};

}  // namespace game
