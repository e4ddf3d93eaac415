// The city's history across two runs of the game: the first samples and saves it, a second
// process restores the city and reads the samples back from CityHistory.json.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/window/game_run.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(HistoryRestart, ANewProcessReadsTheSavedSamplesBack) {
  const fs::path dir = window_test::RunDir("city");
  fs::remove_all(dir / "data");
  fs::create_directories(dir / "data");
  std::ofstream(dir / "first.txt") << "wait 12\nsave\nquit\n";  // ticks at 1, 6 and 11 s
  std::ofstream(dir / "second.txt") << "dump " << (dir / "state.json").string() << "\nquit\n";
  fs::path shot;
  ASSERT_EQ(window_test::RunGame("city", "--seed 3 --script " + (dir / "first.txt").string(), shot),
            0);
  const nlohmann::json saved = ReadJson(dir / "data" / "CityHistory.json");
  ASSERT_TRUE(saved.is_object());
  ASSERT_EQ(saved["Samples"].size(), 3u);

  ASSERT_EQ(
      window_test::RunGame("city", "--seed 3 --script " + (dir / "second.txt").string(), shot), 0);
  const nlohmann::json state = ReadJson(dir / "state.json");
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["history"]["Samples"], 3);
  const nlohmann::json& last = saved["Samples"].back();
  EXPECT_EQ(state["history"]["Last"]["Population"], last[0]);
  EXPECT_EQ(state["history"]["Last"]["Money"], last[1]);
  EXPECT_FLOAT_EQ(state["history"]["Last"]["Happiness"].get<float>(), last[2].get<float>());
}

}  // namespace
