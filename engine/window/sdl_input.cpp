// SDL events -> Input: pointer, buttons, wheel, fingers, the camera keys and Escape / Back.
#include "engine/window/sdl_input.h"

#include "engine/input/input.h"

namespace engine {

namespace {

// 1 .. 12 for F1 .. F12 (SDL's codes for them run in order); 0 for any other key.
int FunctionKeyNumber(SDL_Keycode sym) {
  return sym >= SDLK_F1 && sym <= SDLK_F12 ? int(sym - SDLK_F1) + 1 : 0;
}

// Our button numbers: 0 left, 1 right, 2 middle; -1 for the rest.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// The camera keys: arrows and WASD pan, + (also = and the keypad's) and - zoom.
bool CameraKey(SDL_Keycode sym, Key& key) {
  switch (sym) {
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_w: key = Key::W; return true;
    case SDLK_a: key = Key::A; return true;
    case SDLK_s: key = Key::S; return true;
    case SDLK_d: key = Key::D; return true;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: key = Key::Plus; return true;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: key = Key::Minus; return true;
    default: return false;
  }
}

}  // namespace

Vec2 PointerSpace::FromWindow(float x, float y) const {
  const Vec2 perPoint = drawableSize / windowSize;
  return {x * perPoint.x, drawableSize.y - y * perPoint.y};
}

Vec2 PointerSpace::FromNormalized(float x, float y) const {
  return {x * drawableSize.x, (1 - y) * drawableSize.y};
}

void FeedInputEvent(const SDL_Event& event, const PointerSpace& space, Input& input) {
  if (event.type == SDL_KEYDOWN && !event.key.repeat)
    if (const int n = FunctionKeyNumber(event.key.keysym.sym)) input.PressFunctionKey(n);
  switch (event.type) {
    case SDL_MOUSEMOTION:
      input.MovePointer(space.FromWindow(float(event.motion.x), float(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ButtonIndex(event.button.button);
      if (button < 0) break;
      // The press lands where the button went down, even without a motion event before it.
      input.MovePointer(space.FromWindow(float(event.button.x), float(event.button.y)));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input.PressPointer(button);
      else
        input.ReleasePointer(button);
      break;
    }
    case SDL_MOUSEWHEEL: {
      const float notches = event.wheel.preciseY;
      input.AddWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      const long finger = long(event.tfinger.fingerId);
      const Vec2 at = space.FromNormalized(event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERDOWN)
        input.TouchDown(finger, at);
      else if (event.type == SDL_FINGERMOTION)
        input.TouchMove(finger, at);
      else
        input.TouchUp(finger, at);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode sym = event.key.keysym.sym;
      if (Key key; CameraKey(sym, key)) {
        if (event.type == SDL_KEYDOWN)
          input.PressKey(key);
        else
          input.ReleaseKey(key);
      } else if (event.type == SDL_KEYDOWN && !event.key.repeat &&
                 (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)) {
        input.PressEscape();
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace engine
