// Frame loop: repeating timers, routines, fixed steps.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace engine {
namespace {

// Steps an engine by chosen frame lengths, so timers, routines and fixed steps run on simulated
// time without real waiting. Callbacks and coroutines write through references into locals of the
// test, which are compared after stepping. Timers and routines end either by their id or with the
// scene object given as their owner, and both ways are tried here.
TEST(Timers, FirstAfterAThenEveryB) {
  Engine e;
  std::vector<double> calls;
  TimerId id = e.timers().Repeat(1.0, 5.0, [&] { calls.push_back(e.time().time); });
  for (int i = 0; i < 1200; ++i) e.Step(0.01f);  // 12 s
  ASSERT_EQ(calls.size(), 3u);                   // at 1, 6, 11
  // A timer fires within a frame, so it may be up to one 0.01 s step late; the rest of the margin
  // is for rounding.
  EXPECT_NEAR(calls[0], 1.0, 0.011);
  EXPECT_NEAR(calls[1], 6.0, 0.011);
  EXPECT_NEAR(calls[2], 11.0, 0.011);
  e.timers().Cancel(id);
  for (int i = 0; i < 600; ++i) e.Step(0.01f);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_FALSE(e.timers().IsActive(id));
}

TEST(Timers, LongFrameCatchesUpAndOwnerEndsTimer) {
  Engine e;
  int n = 0;
  SceneObject& owner = e.scene().Create("owner");
  e.timers().Repeat(1, 1, [&] { ++n; }, owner.handle());
  // Calls at 1, 2 and 3 s all fall due inside this one frame, and each is made.
  e.Step(3.5f);
  EXPECT_EQ(n, 3);
  e.scene().Destroy(owner);
  e.Step(0.1f);
  // Long enough for several more calls, had the timer outlived its owner.
  e.Step(5.0f);
  EXPECT_EQ(n, 3);
}

TEST(Timers, TimeScaleSlowsGameTime) {
  Engine e;
  int n = 0;
  e.timers().Repeat(1, 1, [&] { ++n; });
  e.time().timeScale = 0.5f;
  for (int i = 0; i < 100; ++i) e.Step(0.01f);  // 1 s of real time, 0.5 of game time
  EXPECT_EQ(n, 0);
  EXPECT_NEAR(e.time().unscaledTime, 1.0, 1e-6);
}

// Notes the frame number at the start and after each of two waits. The arguments are references
// kept across suspension, so what they name must outlive the routine.
Routine CountFrames(std::vector<long>& frames, const Engine& e) {
  frames.push_back(e.time().frameCount);
  co_await NextFrame{};
  frames.push_back(e.time().frameCount);
  co_await NextFrame{};
  frames.push_back(e.time().frameCount);
}

TEST(Routines, NextFrameResumesOneFrameLater) {
  Engine e;
  std::vector<long> frames;
  e.Step(0.016f);
  e.routines().Start(CountFrames(frames, e));
  ASSERT_EQ(frames.size(), 1u);  // ran to its first wait at once
  e.Step(0.016f);
  ASSERT_EQ(frames.size(), 2u);
  e.Step(0.016f);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1], frames[0] + 1);
  EXPECT_EQ(frames[2], frames[0] + 2);
  // A routine that has run to its end no longer counts.
  EXPECT_EQ(e.routines().count(), 0u);
}

Routine WaitThenMark(double seconds, double& markedAt, const Engine& e) {
  co_await Seconds{seconds};
  // Written only after the wait, so a caller's negative start value means it has not resumed yet.
  markedAt = e.time().time;
}

Routine Sequence(std::vector<std::string>& log, const Engine& e) {
  log.push_back("begin");
  // Lives in the coroutine's frame, so the nested routine's reference to it stays valid while both
  // are suspended.
  double t = -1;
  co_await WaitThenMark(0.5, t, e);  // a nested routine runs to its end first
  log.push_back(t >= 0.5 ? "child done" : "child early");
  co_await WaitUntil{[&] { return e.time().time >= 1.0; }};
  log.push_back("until");
}

TEST(Routines, WaitsForSecondsNestedRoutinesAndConditions) {
  Engine e;
  double marked = -1;
  e.routines().Start(WaitThenMark(0.25, marked, e));
  // Ten steps reach 0.2 s, short of the 0.25 s wait.
  for (int i = 0; i < 10; ++i) e.Step(0.02f);
  EXPECT_LT(marked, 0);
  for (int i = 0; i < 10; ++i) e.Step(0.02f);
  // The first step at or past 0.25 s is the 13th, 13 * 0.02 = 0.26; the margin allows one step
  // either way.
  EXPECT_NEAR(marked, 0.26, 0.021);

  std::vector<std::string> log;
  Engine e2;
  e2.routines().Start(Sequence(log, e2));
  for (int i = 0; i < 100; ++i) e2.Step(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "child done", "until"}));
}

// Has no end of its own, so it stops counting only when it is stopped or its owner goes.
Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST(Routines, StopAndOwnerDestruction) {
  Engine e;
  int a = 0, b = 0;
  RoutineId id = e.routines().Start(Forever(a));
  SceneObject& owner = e.scene().Create("owner");
  e.routines().Start(Forever(b), owner.handle());
  e.Step(0.016f);
  e.routines().Stop(id);
  e.scene().Destroy(owner);
  e.Step(0.016f);
  // Taken one frame after the stop and the destruction, so a last tick in that frame is allowed,
  // but none later.
  const int a0 = a, b0 = b;
  e.Step(0.016f);
  e.Step(0.016f);
  EXPECT_EQ(a, a0);
  EXPECT_EQ(b, b0);
  EXPECT_FALSE(e.routines().IsRunning(id));
}

struct FixedCounter : Component {
  int fixed = 0;
  void FixedUpdate() override { ++fixed; }
};

TEST(FrameLoop, FixedStepsFollowGameTime) {
  Engine e;
  auto& c = e.scene().Create("o").AddComponent<FixedCounter>();
  for (int i = 0; i < 60; ++i) e.Step(1 / 60.f);  // one second
  // Expects about 50 fixed steps per second of game time, though 60 frames ran; one step of slack
  // covers rounding.
  EXPECT_NEAR(c.fixed, 50, 1);
  EXPECT_NEAR(e.time().time, 1.0, 1e-4);
  EXPECT_EQ(e.time().frameCount, 60);
}

}  // namespace
}  // namespace engine
