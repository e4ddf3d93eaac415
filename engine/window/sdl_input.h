// Turns SDL's mouse, wheel, touch and key events into the engine's Input state.
#pragma once

#include <SDL.h>

#include "engine/math.h"

namespace engine {

class Input;

// Window points -> drawable pixels (they differ on high-DPI screens), with y flipped so the
// origin is the bottom-left corner.
struct PointerSpace {
  Vec2 windowSize{1};    // SDL window size in points
  Vec2 drawableSize{1};  // GL drawable size in pixels
  Vec2 FromWindow(float x, float y) const;
  Vec2 FromNormalized(float x, float y) const;  // touch coordinates, 0..1 from the top-left
};

// Feeds one event into input; events that are not pointer, touch, a camera key or Escape are
// ignored.
// Mouse events that SDL synthesises from the first finger are kept (the pointer follows
// it); touch events synthesised from the mouse are dropped.
void FeedInputEvent(const SDL_Event& event, const PointerSpace& space, Input& input);

}  // namespace engine
