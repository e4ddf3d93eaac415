// Input state across frames: press / hold / release edges, pointer deltas, touches.
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Feeds events by hand into an Input and checks what a frame sees of them. Events come first,
// queries follow, and EndFrame closes the frame: it clears edges, deltas, the wheel and escape,
// but keeps held buttons and keys, the pointer's position and the touches still down. The struct
// gives the expected answers for the pointer in the order pressed, held, released, which the
// helper below compares with one Input.
struct PointerState {
  bool down, held, up;
};

// A mismatch is reported at these lines and not at the caller's, so the values have to tell which
// step failed.
void ExpectPointer(const Input& in, PointerState s) {
  EXPECT_EQ(in.GetPointerDown(), s.down);
  EXPECT_EQ(in.GetPointer(), s.held);
  EXPECT_EQ(in.GetPointerUp(), s.up);
}

TEST(Input, PressHoldReleaseAcrossFrames) {
  Input in;
  in.PressPointer();
  // The frame of the press reports both the edge and the hold.
  ExpectPointer(in, {true, true, false});
  in.EndFrame();
  ExpectPointer(in, {false, true, false});
  in.PressPointer();  // a repeated press while held is no new edge
  ExpectPointer(in, {false, true, false});
  in.EndFrame();
  in.ReleasePointer();
  ExpectPointer(in, {false, false, true});
  in.EndFrame();
  ExpectPointer(in, {false, false, false});
  // Releasing what is not held makes no edge.
  in.ReleasePointer();
  ExpectPointer(in, {false, false, false});

  // Down and up within one frame: both edges, not held.
  in.PressPointer();
  in.ReleasePointer();
  ExpectPointer(in, {true, false, true});
  in.EndFrame();
  ExpectPointer(in, {false, false, false});
}

TEST(Input, MouseButtonsAreIndependent) {
  Input in;
  in.PressPointer(1);
  EXPECT_TRUE(in.GetMouseButtonDown(1));
  EXPECT_TRUE(in.GetMouseButton(1));
  // The pointer queries without a button number do not answer for button 1.
  EXPECT_FALSE(in.GetPointer());
  EXPECT_FALSE(in.GetMouseButton(2));
  in.EndFrame();
  in.ReleasePointer(1);
  EXPECT_TRUE(in.GetMouseButtonUp(1));
  EXPECT_FALSE(in.GetPointerUp());
}

TEST(Input, DeltasWheelAndEscapeLastOneFrame) {
  Input in;
  in.MovePointer({100, 100});
  // Closes the frame so that the deltas below are measured from (100, 100).
  in.EndFrame();
  in.MovePointer({110, 95});
  in.MovePointer({130, 90});
  EXPECT_EQ(in.pointerPosition(), Vec2(130, 90));
  // Moves within a frame add up: (10, -5) and (20, -5) give (30, -10).
  EXPECT_EQ(in.pointerDelta(), Vec2(30, -10));
  in.AddWheel(1);
  in.AddWheel(-3);
  // Wheel steps are summed too: 1 - 3 = -2.
  EXPECT_EQ(in.wheel(), -2);
  in.PressEscape();
  EXPECT_TRUE(in.keyEscape());
  in.EndFrame();
  EXPECT_EQ(in.pointerPosition(), Vec2(130, 90));
  EXPECT_EQ(in.pointerDelta(), Vec2(0));
  EXPECT_EQ(in.wheel(), 0);
  EXPECT_FALSE(in.keyEscape());
}

TEST(Input, KeysStayHeldAcrossFramesUntilReleased) {
  Input in;
  in.PressKey(Key::Left);
  in.PressKey(Key::Plus);
  in.EndFrame();
  // A second frame end shows that holding does not wear off with time, as an edge would.
  in.EndFrame();
  EXPECT_TRUE(in.GetKey(Key::Left));
  EXPECT_TRUE(in.GetKey(Key::Plus));
  EXPECT_FALSE(in.GetKey(Key::Right));
  in.ReleaseKey(Key::Left);
  EXPECT_FALSE(in.GetKey(Key::Left));
  EXPECT_TRUE(in.GetKey(Key::Plus));
}

TEST(Input, TwoFingerTouchesKeepIdsDeltasAndPhases) {
  Input in;
  in.TouchDown(7, {100, 100});
  in.TouchDown(9, {300, 100});
  in.TouchMove(9, {305, 100});  // a touch that moves in its first frame still began
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touches()[0].fingerId, 7);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(in.touches()[1].phase, TouchPhase::Began);
  // Its movement still counts while the phase stays Began: 305 - 300 = 5.
  EXPECT_EQ(in.touches()[1].deltaPosition, Vec2(5, 0));
  in.EndFrame();

  in.TouchMove(9, {320, 110});
  in.TouchMove(9, {330, 120});
  in.TouchMove(42, {0, 0});  // unknown finger: ignored
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(0));
  EXPECT_EQ(in.touches()[1].phase, TouchPhase::Moved);
  EXPECT_EQ(in.touches()[1].position, Vec2(330, 120));
  // Measured from where the last frame left the finger, (305, 100), over both moves: 330 - 305 =
  // 25 and 120 - 100 = 20.
  EXPECT_EQ(in.touches()[1].deltaPosition, Vec2(25, 20));
  in.EndFrame();

  in.TouchUp(7, {90, 100});
  ASSERT_EQ(in.touchCount(), 2);  // an ended touch is seen for one frame
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
  // The place where the finger lifts counts as movement: 90 - 100 = -10.
  EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(-10, 0));
  EXPECT_EQ(in.touches()[1].phase, TouchPhase::Stationary);
  in.EndFrame();
  ASSERT_EQ(in.touchCount(), 1);
  // Once the ended touch is dropped, finger 9 moves from index 1 to 0. Code that follows a finger
  // across frames must go by its id, not its index.
  EXPECT_EQ(in.touches()[0].fingerId, 9);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
  in.TouchUp(9, {330, 120});
  in.EndFrame();
  EXPECT_EQ(in.touchCount(), 0);
}


// Escape goes to one taker per press; function keys are edges of one frame.
TEST(Input, EscapeIsUsedOncePerPressAndFunctionKeysLastOneFrame) {
  Input in;
  in.PressEscape();
  in.PressFunctionKey(12);
  EXPECT_FALSE(in.escapeUsed());
  in.UseEscape();
  // Using escape only marks the press as taken; the key still reads as pressed until the frame
  // ends, so a taker has to ask escapeUsed as well.
  EXPECT_TRUE(in.keyEscape());
  EXPECT_TRUE(in.escapeUsed());
  EXPECT_TRUE(in.GetFunctionKeyDown(12));
  EXPECT_FALSE(in.GetFunctionKeyDown(11));
  // Numbers just outside 1 to 12 answer false.
  EXPECT_FALSE(in.GetFunctionKeyDown(0));
  EXPECT_FALSE(in.GetFunctionKeyDown(13));
  in.EndFrame();
  EXPECT_FALSE(in.escapeUsed());
  EXPECT_FALSE(in.GetFunctionKeyDown(12));
}

}  // namespace
}  // namespace engine
