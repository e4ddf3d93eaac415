// The first-minute hints on a new city and the list of jobs that finished while the game was
// closed.
#include <gtest/gtest.h>

#include "city/city_fixture.h"
#include "engine/platform/date_text.h"
#include "engine/platform/settings_store.h"
#include "ui/away_panel.h"
#include "ui/guide_settings.h"
#include "ui/hints_line.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

bool HasPanel(const json& dump, const std::string& name) {
  for (const auto& p : dump["panels"])
    if (p == name) return true;
  return false;
}

class Hints : public CityTest {
 protected:
  // A new city whose settings are kept in settings.json, as a real run keeps them.
  void StartNewCity() {
    keepSettings_ = true;
    MakeEngine(dir_);
    StartCity();
    ClearProps();
  }
};

TEST_F(Hints, EachStepTicksOffInOrderUntilTheFirstHouseIsFull) {
  GuideSettings::SetHints(engine_->settings(), true);
  StartCity();
  ClearProps();
  json dump = DumpNow();
  EXPECT_TRUE(HasPanel(dump, "Hints"));
  EXPECT_EQ(dump["hints"]["steps"], json({false, false, false, false, false}));
  const char* steps[] = {"road 5 1\n", "build 1 0 4 1\n", "build 3 0 6 1\nbuild 4 0 4 0\n",
                         "build 2 0 6 0\n", "tax 0.15\n"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(steps[i]);
    RunScript(steps[i]);
    Frames(1);
    dump = DumpNow();
    json expected = json::array();
    for (int j = 0; j < 5; ++j) expected.push_back(j <= i);
    EXPECT_EQ(dump["hints"]["steps"], expected);
    EXPECT_EQ(dump["hints"]["next"], i < 4 ? i + 1 : -1);
    EXPECT_TRUE(dump["hints"]["shown"]);
  }
  AdvanceClock(30s);
  Frames(2);  // the house is finished
  city().Population = 10;
  Frames(1);
  dump = DumpNow();
  EXPECT_FALSE(HasPanel(dump, "Hints"));
  EXPECT_TRUE(dump["hints"]["outgrown"]);
  EXPECT_TRUE(GuideSettings::HintsOutgrown(engine_->settings()));
}

TEST_F(Hints, DismissedStaysDismissedAcrossARestart) {
  keepSettings_ = true;
  MakeEngine(dir_);
  GuideSettings::SetHints(engine_->settings(), true);
  StartCity();
  RunScript("road 5 1\nhints dismiss\nsave\n");
  EXPECT_FALSE(DumpNow()["hints"]["shown"]);
  StartNewCity();  // the same data directory: the city and settings.json are read again
  Frames(2);
  const json dump = DumpNow();
  EXPECT_FALSE(HasPanel(dump, "Hints"));
  EXPECT_TRUE(dump["hints"]["dismissed"]);
  EXPECT_TRUE(dump["settings"]["Hints"] == false);
}

TEST_F(Hints, AGrownCityShowsNone) {
  StartCity();
  ClearProps();
  Order(1, 0, 0, 4, 1);
  AdvanceClock(30s);
  Frames(2);
  city().Population = 10;
  DataManager::Save();
  MakeEngine(dir_);  // hints on, and nothing remembered of the city above
  GuideSettings::SetHints(engine_->settings(), true);
  StartCity();
  Frames(2);
  const json dump = DumpNow();
  EXPECT_FALSE(HasPanel(dump, "Hints"));
  EXPECT_TRUE(dump["hints"]["outgrown"]);
}

class AwayReport : public CityTest {
 protected:
  // A city with a house and an office pending, saved, and the game started again `later`.
  void RestartAfter(std::chrono::seconds later, bool sameProcess) {
    StartCity();
    ClearProps();
    Order(1, 0, 0, 4, 1);  // 20 s
    Order(2, 0, 0, 6, 1);  // 25 s
    MakeEngine(dir_);
    AdvanceClock(later);
    if (sameProcess)
      DataManager::CurrentTime = start_ + later;  // the last frame of the city scene before
    else
      DataManager::ResetStatics();  // a fresh start: overdue jobs finish on the first frames
    StartCity();
    Frames(2);
  }
};

TEST_F(AwayReport, ListsEveryJobThatFinishedWhileTheGameWasClosed) {
  for (bool sameProcess : {false, true}) {
    SCOPED_TRACE(sameProcess ? "restored after a city ran" : "restored at a fresh start");
    RestartAfter(60s, sameProcess);
    const json dump = DumpNow();
    EXPECT_TRUE(HasPanel(dump, "AwayPanel"));
    ASSERT_EQ(dump["away"]["jobs"].size(), 2u);
    EXPECT_EQ(dump["away"]["jobs"][0]["kind"], 1);
    EXPECT_EQ(dump["away"]["jobs"][1]["kind"], 2);
    EXPECT_EQ(dump["away"]["jobs"][0]["cell"], json({4, 1}));
    const std::string when = engine::FormatDateTime(start_ + 20s);
    EXPECT_NE(std::find(dump["texts"].begin(), dump["texts"].end(), "House built \u00b7 " + when),
              dump["texts"].end());
    EXPECT_TRUE(city().Constructions.empty());  // both completed
    RunScript("away close\n");
    EXPECT_FALSE(HasPanel(DumpNow(), "AwayPanel"));
    std::filesystem::remove(savePath());
    MakeEngine(dir_);
  }
}

TEST_F(AwayReport, ShowsNothingWhenNothingFinished) {
  RestartAfter(10s, false);
  const json dump = DumpNow();
  EXPECT_FALSE(HasPanel(dump, "AwayPanel"));
  EXPECT_TRUE(dump["away"]["jobs"].empty());
  EXPECT_EQ(city().Constructions.size(), 2u);
}

TEST_F(AwayReport, TheSettingsSwitchKeepsTheListClosed) {
  keepSettings_ = true;
  MakeEngine(dir_);
  GuideSettings::SetAwayReport(engine_->settings(), false);
  RestartAfter(60s, false);
  EXPECT_FALSE(HasPanel(DumpNow(), "AwayPanel"));
}

}  // namespace
}  // namespace game::testing
