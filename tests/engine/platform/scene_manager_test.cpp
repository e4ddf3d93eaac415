// Scenes by number: switching clears the old scene; background loads report progress.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/platform/scene_manager.h"

namespace engine {
namespace {

// Drives a whole engine by hand through Register, LoadScene or LoadSceneAsync and Step, and checks
// what each frame leaves behind. A requested load takes effect during a later Step, so checks of
// the active scene come after one. The second test adds a loader that runs beside the test's own
// thread, held at half its work by an atomic flag until the test lets it finish.
TEST(SceneManager, SwitchReplacesObjectsTimersAndRoutines) {
  Engine e;
  int built = 0, ticks = 0;
  e.scenes().Register(0, {"menu", {}, [&](Engine& en) { en.scene().Create("MenuObject"); }});
  e.scenes().Register(2, {"game", {}, [&](Engine& en) {
                            ++built;
                            en.scene().Create("GameObject");
                          }});
  e.scenes().LoadScene(0);
  e.Step(0.016f);
  EXPECT_EQ(e.scenes().activeScene(), 0);
  e.timers().Repeat(0, 0.01, [&] { ++ticks; });

  e.scenes().LoadScene(2);
  EXPECT_NE(e.scene().FindByName("MenuObject"), nullptr);  // until the frame ends
  e.Step(0.016f);
  EXPECT_EQ(e.scenes().activeScene(), 2);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(e.scene().FindByName("MenuObject"), nullptr);
  EXPECT_NE(e.scene().FindByName("GameObject"), nullptr);
  // Counted after the switching frame, so a tick within that frame is allowed. The next step of
  // 0.1 s spans ten of the timer's 0.01 s intervals, so a surviving timer would come due.
  const int t = ticks;
  e.Step(0.1f);
  EXPECT_EQ(ticks, t);  // the old scene's timer went with it
}

TEST(SceneManager, BackgroundLoadReportsProgressThenSwitches) {
  Engine e;
  std::atomic<bool> release{false};
  e.scenes().Register(1, {"loading", {}, [](Engine&) {}});
  e.scenes().Register(2, {"game",
                          [&](std::atomic<float>& progress) {
                            progress = 0.5f;
                            while (!release) std::this_thread::yield();
                          },
                          [](Engine& en) { en.scene().Create("City"); }});
  // The loader thread must never be left spinning, whatever the test's outcome.
  struct Release {
    std::atomic<bool>& flag;
    // Runs on the early return of ASSERT_GE too, and before the flag itself goes, since locals are
    // destroyed in reverse order.
    ~Release() { flag = true; }
  } releaseOnExit{release};
  e.scenes().LoadScene(1);
  e.Step(0.016f);
  auto load = e.scenes().LoadSceneAsync(2);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The deadline turns a progress report that never comes into a failure instead of a hang.
  while (load->progress() < 0.45f && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_GE(load->progress(), 0.45f) << "the load never reported its progress";
  e.Step(0.016f);
  EXPECT_FLOAT_EQ(load->progress(), 0.45f);  // 0.9 x the half prepared
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(e.scenes().activeScene(), 1);

  release = true;
  // The switch needs both a finished loader and a frame, so the loop keeps stepping while the
  // sleep gives the loader time.
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
       !load->isDone() && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    e.Step(0.016f);
  }
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1);
  EXPECT_EQ(e.scenes().activeScene(), 2);
  EXPECT_NE(e.scene().FindByName("City"), nullptr);
}

}  // namespace
}  // namespace engine
