// Pointer, touch and wheel state for one frame; fed by the window's events or by a test.
// Screen positions are pixels, origin bottom-left, y up.
#pragma once

#include <vector>

#include "engine/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Held keys the camera reads; the window backend maps its key codes onto these.
enum class Key { Up, Down, Left, Right, W, A, S, D, Plus, Minus, Count };

struct Touch {
  long fingerId = 0;
  Vec2 position{0};
  Vec2 deltaPosition{0};  // movement during this frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Pointer (mouse, or the first finger on a touch screen).
  Vec2 pointerPosition() const { return pointer_; }
  Vec2 pointerDelta() const { return pointerDelta_; }
  bool GetPointerDown() const { return pressedThisFrame_[0]; }  // pressed this frame
  bool GetPointer() const { return held_[0]; }                  // held
  bool GetPointerUp() const { return releasedThisFrame_[0]; }   // released this frame
  // Mouse buttons 0 left, 1 right, 2 middle. A press and release within one frame shows both
  // edges, with the button no longer held.
  bool GetMouseButtonDown(int b) const { return pressedThisFrame_[b]; }
  bool GetMouseButton(int b) const { return held_[b]; }
  bool GetMouseButtonUp(int b) const { return releasedThisFrame_[b]; }
  float wheel() const { return wheel_; }  // notches this frame, positive away from the user
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return int(touches_.size()); }
  bool keyEscape() const { return escape_; }
  bool GetKey(Key k) const { return keys_[int(k)]; }  // held

  // Event feeding, used by the window backend and by tests. Touches keep their finger id from
  // TouchDown to TouchUp; moves and ups of an unknown finger are ignored.
  void MovePointer(const Vec2& position);
  void PressPointer(int button = 0);
  void ReleasePointer(int button = 0);
  void AddWheel(float notches) { wheel_ += notches; }
  void TouchDown(long fingerId, const Vec2& position);
  void TouchMove(long fingerId, const Vec2& position);
  void TouchUp(long fingerId, const Vec2& position);
  void PressEscape() { escape_ = true; }
  void PressKey(Key k) { keys_[int(k)] = true; }
  void ReleaseKey(Key k) { keys_[int(k)] = false; }

  // Called by the engine at the end of each frame: clears this frame's edges and deltas and
  // drops ended touches.
  void EndFrame();

  // Function keys F1 .. F12 pressed this frame (auto-repeat is not a press).
  bool GetFunctionKeyDown(int n) const;
  void PressFunctionKey(int n);
  // One press of Escape is for one thing: whoever acts on it calls UseEscape, and whoever reads
  // it later in the frame checks escapeUsed() first (placing is cancelled before the pause menu
  // opens). Cleared with the press at the end of the frame.
  void UseEscape() { escapeUsed_ = true; }
  bool escapeUsed() const { return escapeUsed_; }

 private:
  Touch* FindTouch(long fingerId);

  static constexpr int kFunctionKeys = 12;
  bool functionKeyDown_[kFunctionKeys] = {};
  bool escapeUsed_ = false;

  Vec2 pointer_{0};
  Vec2 pointerDelta_{0};
  bool pressedThisFrame_[3] = {};
  bool held_[3] = {};
  bool releasedThisFrame_[3] = {};
  float wheel_ = 0;
  bool escape_ = false;
  bool keys_[int(Key::Count)] = {};
  std::vector<Touch> touches_;
};

}  // namespace engine
