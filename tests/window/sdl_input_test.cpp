// SDL events into Input: pointer space, buttons, wheel, fingers, camera keys and Escape.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "engine/window/sdl_input.h"
#include "window/sdl_events.h"

namespace engine {
namespace {

// Compares with == and no tolerance. That works because the sizes and coordinates in these tests
// scale to exact float values, such as 0.25 * 1600 = 400. On failure the message gives both
// points, where a bare EXPECT_TRUE would only say false.
testing::AssertionResult SamePoint(const Vec2& actual, const Vec2& expected) {
  if (actual == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "at (" << actual.x << ", " << actual.y << "), expected ("
                                     << expected.x << ", " << expected.y << ")";
}

using window_test::Button;
using window_test::Motion;
using window_test::Wheel;

// x and y are fractions of the window, 0 to 1, as SDL reports touches. The default device 1 stands
// for a real touch screen; passing SDL_MOUSE_TOUCHID instead marks the event as made from the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1;
  return e;
}

// A non-zero repeat marks the key-downs sent while a key is held. Only the key symbol is filled in
// and the scan code stays zero, so these tests cover lookup by symbol.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = key;
  return e;
}

// A high-DPI window: 800x600 points drawn into 1600x1200 pixels.
class SdlInput : public testing::Test {
 protected:
  // Works on the fixture's one Input, so buttons and touches carry over from call to call within a
  // test. Tests that loop over independent cases make a local Input instead, so that no case
  // inherits the state of the one before.
  void Feed(const SDL_Event& e) { FeedInputEvent(e, space_, input_); }

  // Window size first, drawable size second, a factor of 2 on both axes. Window point (100, 50)
  // becomes x = 100 * 2 = 200 and y = (600 - 50) * 2 = 1100, with y counted up from the bottom.
  PointerSpace space_{{800, 600}, {1600, 1200}};
  Input input_;
};

struct PointerCase {
  const char* name;
  Vec2 windowSize;
  Vec2 drawableSize;
  int x, y;  // SDL window points, origin top-left
  Vec2 expected;
};

TEST_F(SdlInput, MouseMotionFlipsYAndScalesToDrawablePixels) {
  // The last case has unequal factors, so swapped axes or one shared factor would fail: x = 200 *
  // 1500 / 1000 = 300, y = (500 - 100) * 1000 / 500 = 800.
  const std::vector<PointerCase> cases = {
      {"same size", {800, 600}, {800, 600}, 100, 50, {100, 550}},
      {"top-left corner", {800, 600}, {800, 600}, 0, 0, {0, 600}},
      {"bottom-right corner", {800, 600}, {800, 600}, 800, 600, {800, 0}},
      {"double density", {800, 600}, {1600, 1200}, 100, 50, {200, 1100}},
      {"different scale per axis", {1000, 500}, {1500, 1000}, 200, 100, {300, 800}},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    FeedInputEvent(Motion(c.x, c.y), PointerSpace{c.windowSize, c.drawableSize}, input);
    EXPECT_TRUE(SamePoint(input.pointerPosition(), c.expected));
  }
}

TEST_F(SdlInput, ButtonsPressAndReleaseTheirIndexWhereTheyHappen) {
  struct Case {
    Uint8 sdlButton;
    int index;
  };
  // SDL numbers the middle button 2 and the right one 3, while Input has right at 1 and middle at
  // 2, so subtracting one from SDL's number would swap them.
  const std::vector<Case> cases = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1},
                                   {SDL_BUTTON_MIDDLE, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.sdlButton));
    Input input;
    // No motion event first: the press itself carries the position.
    FeedInputEvent(Button(SDL_MOUSEBUTTONDOWN, c.sdlButton, 100, 50), space_, input);
    EXPECT_TRUE(SamePoint(input.pointerPosition(), {200, 1100}));
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(input.GetMouseButtonDown(b), b == c.index) << b;
      EXPECT_EQ(input.GetMouseButton(b), b == c.index) << b;
    }
    // Closes the frame of the press, so the release arrives in a later one.
    input.EndFrame();
    // Released away from the press, to show that the release carries its position too: (300 * 2,
    // (600 - 150) * 2) = (600, 900).
    FeedInputEvent(Button(SDL_MOUSEBUTTONUP, c.sdlButton, 300, 150), space_, input);
    EXPECT_TRUE(SamePoint(input.pointerPosition(), {600, 900}));
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(input.GetMouseButtonUp(b), b == c.index) << b;
      EXPECT_FALSE(input.GetMouseButton(b)) << b;
    }
  }
}

// A mapping that clamped or wrapped the extra numbers into 0 to 2 would show up here as a held
// button.
TEST_F(SdlInput, ExtraMouseButtonsAreIgnored) {
  for (Uint8 button : {Uint8(SDL_BUTTON_X1), Uint8(SDL_BUTTON_X2)}) {
    Feed(Button(SDL_MOUSEBUTTONDOWN, button, 100, 50));
    for (int b = 0; b < 3; ++b) EXPECT_FALSE(input_.GetMouseButton(b)) << int(button) << " " << b;
  }
}

// With a touch screen SDL also sends mouse events for the first finger; they drive the pointer.
TEST_F(SdlInput, TouchSynthesisedMouseEventsDriveThePointer) {
  Feed(Motion(100, 50, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(SamePoint(input_.pointerPosition(), {200, 1100}));
  // Press and release come with no EndFrame between them, so a tap shorter than a frame must still
  // report its release.
  Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(input_.GetPointerDown());
  Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(input_.GetPointerUp());
}

TEST_F(SdlInput, WheelIsPositiveAwayFromTheUser) {
  struct Case {
    const char* name;
    SDL_Event event;
    float notches;
  };
  // The fraction case has 0 in the whole-notch field and 0.25 only in preciseY, so reading whole
  // notches would lose it. With FLIPPED, SDL has already reversed the sign, and the handler must
  // turn it back: -1 becomes 1.
  const std::vector<Case> cases = {
      {"away", Wheel(0, 1), 1},
      {"toward, two notches", Wheel(0, -2), -2},
      {"touchpad fraction", Wheel(0, 0.25f), 0.25f},
      {"natural scrolling away", Wheel(0, -1, SDL_MOUSEWHEEL_FLIPPED), 1},
      {"natural scrolling toward", Wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED), -1},
      {"sideways only", Wheel(1, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    FeedInputEvent(c.event, PointerSpace{}, input);
    EXPECT_FLOAT_EQ(input.wheel(), c.notches);
  }
}

// One finger through a gesture, frame by frame; touch x, y are 0..1 from the top-left.
TEST_F(SdlInput, FingerBecomesATouchInDrawablePixels) {
  struct Step {
    Uint32 type;
    float x, y;
    Vec2 position;
    TouchPhase phase;
  };
  // Touch y is flipped like the mouse's: (0.25, 0.75) gives (0.25 * 1600, (1 - 0.75) * 1200) =
  // (400, 300). The lift has coordinates of its own, and the ended touch must take them.
  const std::vector<Step> steps = {
      {SDL_FINGERDOWN, 0.25f, 0.75f, {400, 300}, TouchPhase::Began},
      {SDL_FINGERMOTION, 0.5f, 0.5f, {800, 600}, TouchPhase::Moved},
      {SDL_FINGERMOTION, 1, 0, {1600, 1200}, TouchPhase::Moved},
      {SDL_FINGERUP, 0, 1, {0, 0}, TouchPhase::Ended},
  };
  const long finger = 42;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.type);
    Feed(Finger(step.type, finger, step.x, step.y));
    ASSERT_EQ(input_.touchCount(), 1);
    const Touch& touch = input_.touches()[0];
    EXPECT_EQ(touch.fingerId, finger);
    EXPECT_TRUE(SamePoint(touch.position, step.position));
    EXPECT_EQ(touch.phase, step.phase);
    // An ended touch stays listed through its own frame, so the count is still 1 on the last step;
    // this call then removes it.
    input_.EndFrame();
  }
  EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(SdlInput, FingersAreTrackedApart) {
  Feed(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 2, 0.75f, 0.75f));
  // Ends the frame in which both fingers began. Finger 1 sends nothing afterwards and must read
  // Stationary at its old place, while finger 2 reads Moved.
  input_.EndFrame();
  Feed(Finger(SDL_FINGERMOTION, 2, 0.5f, 0.75f));
  ASSERT_EQ(input_.touchCount(), 2);
  EXPECT_TRUE(SamePoint(input_.touches()[0].position, {400, 900}));
  EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_TRUE(SamePoint(input_.touches()[1].position, {800, 300}));
  EXPECT_EQ(input_.touches()[1].phase, TouchPhase::Moved);
}

// With mouse-to-touch on, SDL sends touch events for the mouse too; the mouse events already
// drive the pointer, so these must not become touches. Finger 0 is what SDL gives the mouse,
// so a real finger 0 must not be moved or lifted by them either.
TEST_F(SdlInput, MouseSynthesisedTouchEventsAreIgnored) {
  for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}) {
    Feed(Finger(type, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(input_.touchCount(), 0) << type;
  }
  // A real finger with the same id 0, so only the device id tells it from the mouse's events
  // below.
  Feed(Finger(SDL_FINGERDOWN, 0, 0.25f, 0.75f));
  input_.EndFrame();
  for (Uint32 type : {SDL_FINGERMOTION, SDL_FINGERUP}) {
    Feed(Finger(type, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    ASSERT_EQ(input_.touchCount(), 1) << type;
    EXPECT_TRUE(SamePoint(input_.touches()[0].position, {400, 300})) << type;
    EXPECT_EQ(input_.touches()[0].phase, TouchPhase::Stationary) << type;
  }
  // The pointer is still at its starting position: neither the real finger nor the ignored events
  // moved it.
  EXPECT_TRUE(SamePoint(input_.pointerPosition(), {0, 0}));
}

TEST_F(SdlInput, EscapeAndBackKeysPressEscapeOnce) {
  struct Case {
    const char* name;
    SDL_Event event;
    bool escape;
  };
  // Each case has a fresh Input, so the repeating key is rejected by its repeat flag alone, not
  // because an earlier press was seen.
  const std::vector<Case> cases = {
      {"escape down", Key(SDL_KEYDOWN, SDLK_ESCAPE), true},
      {"phone back button", Key(SDL_KEYDOWN, SDLK_AC_BACK), true},
      {"escape held, repeating", Key(SDL_KEYDOWN, SDLK_ESCAPE, 1), false},
      {"escape up", Key(SDL_KEYUP, SDLK_ESCAPE), false},
      {"another key", Key(SDL_KEYDOWN, SDLK_a), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input input;
    FeedInputEvent(c.event, PointerSpace{}, input);
    EXPECT_EQ(input.keyEscape(), c.escape);
  }
}

TEST_F(SdlInput, CameraKeysAreHeldFromDownToUp) {
  using K = enum Key;  // the key enum, not the event maker above
  // Two symbols lead to Plus: the keypad's plus, and the equals key, which is plus without Shift
  // on many layouts.
  const std::pair<SDL_Keycode, K> cases[] = {
      {SDLK_UP, K::Up},     {SDLK_LEFT, K::Left},   {SDLK_d, K::D},
      {SDLK_EQUALS, K::Plus}, {SDLK_KP_PLUS, K::Plus}, {SDLK_MINUS, K::Minus}};
  for (auto [sym, key] : cases) {
    Input input;
    FeedInputEvent(Key(SDL_KEYDOWN, sym), PointerSpace{}, input);
    // The key must stay held across the end of a frame with no further event, until its key-up.
    input.EndFrame();
    EXPECT_TRUE(input.GetKey(key)) << sym;
    FeedInputEvent(Key(SDL_KEYUP, sym), PointerSpace{}, input);
    EXPECT_FALSE(input.GetKey(key)) << sym;
  }
}

}  // namespace
}  // namespace engine
