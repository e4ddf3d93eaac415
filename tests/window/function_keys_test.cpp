// SDL key events into Input's function keys: a press of F1 .. F12 is one edge, auto-repeat is
// none, and other keys press no function key.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/window/sdl_input.h"

namespace engine {
namespace {

SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  return e;
}

TEST(SdlFunctionKeys, PressesAreEdgesAndRepeatsAreNot) {
  const PointerSpace space{{1280, 720}, {1280, 720}};
  const struct {
    SDL_Keycode key;
    Uint8 repeat;
    int pressed;  // 0: no function key
  } kCases[] = {{SDLK_F1, 0, 1},  {SDLK_F11, 0, 11},   {SDLK_F12, 0, 12},
                {SDLK_F12, 1, 0}, {SDLK_ESCAPE, 0, 0}, {SDLK_a, 0, 0}};
  for (const auto& c : kCases) {
    Input input;
    FeedInputEvent(KeyDown(c.key, c.repeat), space, input);
    for (int n = 1; n <= 12; ++n)
      EXPECT_EQ(input.GetFunctionKeyDown(n), n == c.pressed) << c.key << " F" << n;
    input.EndFrame();
    EXPECT_FALSE(input.GetFunctionKeyDown(c.pressed == 0 ? 1 : c.pressed));
  }
}

}  // namespace
}  // namespace engine
