// Screenshots of the real window: the picture's size, rows and colours, and a failed write
// reported as one.
#include "engine/window/screenshot.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "engine/engine.h"
#include "engine/window/window.h"
#include "window/game_run.h"

namespace {

namespace fs = std::filesystem;

TEST(Screenshot, WritesTheBackBufferTopRowFirstAndReportsAFailedWrite) {
  const fs::path dir = window_test::RunDir("screenshot");
  auto engine = window_test::MakeTestEngine(dir / "data", 1);
  engine::Window window(*engine, engine::WindowOptions{});
  window.Render();  // no scene: the window gets its default state, then the test's colours
  const int w = engine->display().width, h = engine->display().height;
  ASSERT_GT(w, 0);
  // Red over the bottom half, blue over the top: GL's first row is the bottom one.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, w, h / 2);
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(0, h / 2, w, h - h / 2);
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // And a row of its own at each end: the file is written in strips of rows.
  glScissor(0, 0, w, 1);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(0, h - 1, w, 1);
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const fs::path file = dir / "shots" / "two-halves.png";
  ASSERT_TRUE(engine::WriteFramebufferPng(file, w, h));
  const window_test::Png p = window_test::LoadPng(file);
  ASSERT_EQ(p.w, w);
  ASSERT_EQ(p.h, h);
  struct Case {
    int x, y;  // in the file, top row first
    std::array<int, 3> rgb;
  };
  for (const Case& c : {Case{0, 0, {255, 255, 255}}, Case{w - 1, 1, {0, 0, 255}},
                        Case{w - 1, h / 2 - 1, {0, 0, 255}}, Case{0, h / 2 + 1, {255, 0, 0}},
                        Case{0, h - 2, {255, 0, 0}}, Case{w / 2, h - 1, {0, 255, 0}}}) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.at(c.x, c.y)[i], c.rgb[std::size_t(i)]);
  }

  // A folder that cannot be made, and a device that takes no bytes: false, and no file (the
  // device is left alone).
  EXPECT_FALSE(engine::WriteFramebufferPng("/proc/no-such-folder/shot.png", w, h));
  EXPECT_FALSE(engine::WriteFramebufferPng("/dev/full", w, h));
  EXPECT_TRUE(fs::exists("/dev/full"));
}

}  // namespace
