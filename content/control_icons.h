// Icons of the control buttons, drawn in code: confirm, cancel, demolish.
#pragma once

#include "engine/ui/sprite.h"

namespace content {

engine::SpritePtr ConfirmIcon();   // a check mark
engine::SpritePtr CancelIcon();    // a cross
engine::SpritePtr DemolishIcon();  // a wrecking ball on its chain

}  // namespace content
