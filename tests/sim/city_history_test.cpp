// The city's history: one sample per five-second tick, its own file beside the save file, a
// damaged file that never blocks the city, and a new city that starts empty.
#include "sim/city_history.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "city/city_fixture.h"
#include "content/history_tuning.h"
#include "engine/platform/files.h"
#include "sim/resource_manager.h"

namespace game::testing {
namespace {

class History : public CityTest {
 protected:
  void TearDown() override {
    ResourceManager::ResetTotals();
    CityTest::TearDown();
  }
  std::filesystem::path historyPath() const { return dir_ / CityHistory::kFileName; }
  // What a fresh process does: the statics as new, a new engine on the same data directory.
  void Restart() {
    engine_.reset();
    DataManager::ResetStatics();
    MakeEngine(dir_);
    StartCity();
  }
  void Seconds(float s) { Frames(int(std::lround(s * 4)), 0.25f); }
};

TEST_F(History, OneSamplePerFiveSecondTickTakenAfterTheTick) {
  StartCity();  // the first frame: no tick yet
  EXPECT_TRUE(CityHistory::Samples.empty());
  Seconds(1.5f);  // the first tick comes after 1 s
  ASSERT_EQ(CityHistory::Samples.size(), 1u);
  Seconds(5);
  EXPECT_EQ(CityHistory::Samples.size(), 2u);
  Seconds(4.5f);  // 11 s: the third tick
  ASSERT_EQ(CityHistory::Samples.size(), 3u);
  // The sample holds the city after the tick's booking.
  const HistorySample& last = CityHistory::Samples.back();
  EXPECT_EQ(last.Population, city().Population);
  EXPECT_EQ(last.Money, city().Money);
  EXPECT_FLOAT_EQ(last.Happiness, ResourceManager::Happiness);
  const auto dump = DumpNow();
  EXPECT_EQ(dump["history"]["Samples"], 3);
  EXPECT_EQ(dump["history"]["Last"]["Money"], city().Money);
}

TEST_F(History, TheSavedHistoryComesBackWithTheRestoredCity) {
  StartCity();
  Seconds(12);
  city().Money = 12345;
  Seconds(5);  // one more tick with the new money
  const auto before = CityHistory::Samples;
  ASSERT_EQ(before.size(), 4u);
  DataManager::Save();
  ASSERT_TRUE(std::filesystem::exists(historyPath()));

  Restart();
  EXPECT_EQ(CityHistory::Samples, before);
  Seconds(1.5f);
  EXPECT_EQ(CityHistory::Samples.size(), 5u);  // and it goes on
}

TEST_F(History, ADamagedHistoryFileNeverBlocksTheCityAndStartsEmpty) {
  StartCity();
  Seconds(7);
  DataManager::Save();
  const int money = city().Money;
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"truncated", R"({"Samples":[[1,15000,0.5],[2,150)"},
      {"empty", ""},
      {"not an object", "[[1,15000,0.5]]"},
      {"no list", R"({"Samples":3})"},
      {"a text for a number", R"({"Samples":[["1",15000,0.5]]})"},
      {"a fraction for a population", R"({"Samples":[[1.5,15000,0.5]]})"},
      {"a null happiness", R"({"Samples":[[1,15000,null]]})"},
      {"too short a sample", R"({"Samples":[[1,15000]]})"},
      {"beyond 32 bits", R"({"Samples":[[1,18446744073709551615,0.5]]})"},
      {"huge", R"({"Samples":[)" + std::string(content::kHistoryFileMaxBytes, ' ') + "]}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(historyPath(), std::ios::binary | std::ios::trunc) << c.text;
    Restart();
    EXPECT_EQ(city().Money, money);  // the city itself came back
    EXPECT_TRUE(CityHistory::Samples.empty());
    Seconds(1.5f);
    EXPECT_EQ(CityHistory::Samples.size(), 1u);  // and records again
  }
}

TEST_F(History, ANewCityStartsEmptyAndAResetDeletesTheFile) {
  // A history file without a save file belongs to no city.
  std::ofstream(historyPath()) << R"({"Samples":[[9,999,0.5]]})";
  StartCity();
  EXPECT_TRUE(CityHistory::Samples.empty());
  Seconds(7);
  DataManager::Save();
  ASSERT_TRUE(std::filesystem::exists(historyPath()));
  DataManager::ResetGame(*engine_);
  EXPECT_FALSE(std::filesystem::exists(historyPath()));
  EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(History, TheRecordIsBoundedAndAlwaysReadsBack) {
  Player city(32, 32, "");
  for (std::size_t i = 0; i < content::kHistoryLength + 7; ++i) {
    city.Population = int(i);
    CityHistory::Record(city, i == 3 ? NAN : 0.5f);  // capacity 0 for a tick: no NaN written
  }
  ASSERT_EQ(CityHistory::Samples.size(), content::kHistoryLength);
  EXPECT_EQ(CityHistory::Samples.front().Population, 7);  // the oldest went first

  std::string error;
  const auto read = CityHistory::ReadText(CityHistory::WriteText(CityHistory::Samples), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, CityHistory::Samples);

  // A longer list than the game keeps (an older build's) keeps its latest samples.
  std::deque<HistorySample> longer(content::kHistoryLength + 30, {1, 2, 0.5f});
  longer.back().Population = 77;
  const auto cut = CityHistory::ReadText(CityHistory::WriteText(longer), error);
  ASSERT_TRUE(cut) << error;
  EXPECT_EQ(cut->size(), content::kHistoryLength);
  EXPECT_EQ(cut->back().Population, 77);
}

}  // namespace
}  // namespace game::testing
