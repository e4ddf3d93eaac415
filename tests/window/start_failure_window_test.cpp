// A damaged catalogue in the window: the failure screen shows the file and its fault, the log
// says the same, and the game exits with status 1; headless it exits 1 at once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/files.h"
#include "window/game_run.h"

namespace {

namespace fs = std::filesystem;

int ExitStatus(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

TEST(StartFailureWindow, TheScreenNamesTheFileAndItsFaultAndTheGameExitsOne) {
  const fs::path dir = window_test::RunDir("damaged");
  const window_test::DamagedContent content(dir / "content");
  fs::path shot;
  EXPECT_EQ(ExitStatus(window_test::RunGame("damaged", "--frames 30", shot)), 1);
  const window_test::Png png = window_test::LoadPng(shot);
  ASSERT_EQ(png.w, 1280);
  ASSERT_EQ(png.h, 720);
  // The dark red screen all round, the orange title, the white message, the red Quit button.
  EXPECT_GT(
      png.Share(0, 0, 1280, 120, [](int r, int g, int b) { return r < 90 && r > g + 8 && r > b; }),
      0.95);
  EXPECT_GT(png.Share(420, 185, 860, 235,
                      [](int r, int g, int b) { return r > 200 && g > 140 && b < 140; }),
            0.08);
  EXPECT_GT(png.Share(200, 305, 1080, 335,
                      [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
            0.05);
  EXPECT_GT(png.Share(490, 520, 790, 560,
                      [](int r, int g, int b) { return r > 150 && g < 110 && b < 100; }),
            0.5);
  const std::string log = engine::ReadFile(dir / "data" / "pomerin.log").value_or("");
  EXPECT_NE(log.find("The city cannot start: " + content.fault()), std::string::npos) << log;
}

TEST(StartFailureWindow, HeadlessTheGameLogsTheFaultAndExitsOneEveryTime) {
  const fs::path dir = window_test::RunDir("damaged-headless");
  const window_test::DamagedContent content(dir / "content");
  // Several runs: the game once crashed on its way out while its music was still being made.
  for (int run = 0; run < 3; ++run) {
    fs::remove(dir / "data" / "pomerin.log");
    const std::string cmd = std::string(POMERIN_GAME_EXE) + " --headless --data-dir " +
                            (dir / "data").string() + " > /dev/null 2>&1";
    EXPECT_EQ(ExitStatus(std::system(cmd.c_str())), 1) << "run " << run;
    const std::string log = engine::ReadFile(dir / "data" / "pomerin.log").value_or("");
    EXPECT_NE(log.find("The city cannot start: " + content.fault()), std::string::npos) << log;
  }
  EXPECT_FALSE(fs::exists(dir / "data" / "PlayerData.json"));
}

}  // namespace
