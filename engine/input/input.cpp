// Pointer and touch bookkeeping: edges and deltas collect during a frame, EndFrame clears them.
#include "engine/input/input.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// Folds incoming events into state that the game reads during one frame. Held buttons and keys
// last until released, while edges, deltas and wheel movement last until EndFrame, which therefore
// has to run after the frame's readers. Touches are keyed by finger id and pass through Began,
// Moved or Stationary, and Ended.
bool ValidButton(int b) {
  assert(b >= 0 && b < 3 && "mouse buttons are 0, 1 and 2");
  return b >= 0 && b < 3;
}

}  // namespace

void Input::MovePointer(const Vec2& position) {
  // Adds up, as several moves can arrive in one frame: from (0,0) to (5,0) and then (5,3) gives a
  // delta of (5,3).
  pointerDelta_ += position - pointer_;
  pointer_ = position;
}

void Input::PressPointer(int button) {
  // A repeated press of a held button is ignored, so it makes no second pressed edge.
  if (!ValidButton(button) || held_[button]) return;
  held_[button] = true;
  pressedThisFrame_[button] = true;
}

void Input::ReleasePointer(int button) {
  if (!ValidButton(button) || !held_[button]) return;
  held_[button] = false;
  releasedThisFrame_[button] = true;
}

Touch* Input::FindTouch(long fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [fingerId](const Touch& t) { return t.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::TouchDown(long fingerId, const Vec2& position) {
  // A finger id coming back in the frame it ended starts over.
  if (Touch* t = FindTouch(fingerId)) {
    *t = Touch{fingerId, position, Vec2(0), TouchPhase::Began};
    return;
  }
  touches_.push_back(Touch{fingerId, position, Vec2(0), TouchPhase::Began});
}

void Input::TouchMove(long fingerId, const Vec2& position) {
  Touch* t = FindTouch(fingerId);
  if (!t || t->phase == TouchPhase::Ended || position == t->position) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;  // Began wins its first frame
}

void Input::TouchUp(long fingerId, const Vec2& position) {
  Touch* t = FindTouch(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  // Replaces Began as well, so a touch that starts and ends within one frame is seen only as
  // Ended.
  t->phase = TouchPhase::Ended;
}

bool Input::GetFunctionKeyDown(int n) const {
  return n >= 1 && n <= kFunctionKeys && functionKeyDown_[n - 1];
}

void Input::PressFunctionKey(int n) {
  assert(n >= 1 && n <= kFunctionKeys && "function keys are F1 to F12");
  if (n >= 1 && n <= kFunctionKeys) functionKeyDown_[n - 1] = true;
}

void Input::EndFrame() {
  std::fill(std::begin(functionKeyDown_), std::end(functionKeyDown_), false);
  escapeUsed_ = false;
  pointerDelta_ = Vec2(0);
  std::fill(std::begin(pressedThisFrame_), std::end(pressedThisFrame_), false);
  std::fill(std::begin(releasedThisFrame_), std::end(releasedThisFrame_), false);
  wheel_ = 0;
  escape_ = false;
  // Must come before the loop below, which would turn ended touches into Stationary ones that stay
  // in the list. Erasing only here keeps Ended readable for the rest of its frame.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.deltaPosition = Vec2(0);
    t.phase = TouchPhase::Stationary;
  }
}

}  // namespace engine
