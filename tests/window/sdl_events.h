// Mouse events built by hand the way SDL fills them.
#pragma once

#include <SDL.h>

namespace window_test {

// Events built by hand the way SDL fills them; no SDL_Init needed.
inline SDL_Event Motion(int x, int y, Uint32 mouse = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = mouse;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

inline SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 mouse = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = mouse;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL reports whole notches in y and the exact amount in preciseY.
inline SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL,
                       Uint32 mouse = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = mouse;
  e.wheel.x = Sint32(x);
  e.wheel.y = Sint32(y);
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  return e;
}

}  // namespace window_test
