// Elections: the daily samples, the count, the labels and the result panel.
#include <gtest/gtest.h>

#include <filesystem>

#include "city/city_fixture.h"
#include "city/data_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "sim/election_manager.h"
#include "sim/elections_panel.h"
#include "sim/resource_manager.h"
#include "sim/votes_fixture.h"
#include "sim/time_manager.h"
#include "ui/confetti.h"
#include "ui/election_panels.h"

namespace game::testing {
namespace {

using E = ElectionManager;

// Day(h) plays one daybreak at happiness h and returns 0 while the term runs, 1 for a won count
// and -1 for a lost one.
class Votes : public VotesTest {};

// The countdown starts at 5 and the count comes at the daybreak that finds it at 0, so a term has
// six samples, not five.
TEST_F(Votes, TheFirstDaybreakStartsTheTermAndTheSixthCountsIt) {
  city().OyOrani = 0.9f;  // last term's share is dropped
  EXPECT_EQ(Day(0.6f), 0);
  EXPECT_EQ(city().DaysLeft, 4);
  EXPECT_EQ(city().OyOrani, 0.6f);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Day(0.6f), 0);
  EXPECT_EQ(city().DaysLeft, 0);
  EXPECT_EQ(Day(0.6f), 1);
  EXPECT_EQ(city().DaysLeft, 5);
  // The count leaves the samples in the list; they still show the term just decided.
  EXPECT_EQ(E::Samples.size(), 6u);
}

TEST_F(Votes, SamplesDecideTheVote) {
  struct Case {
    std::vector<float> samples;
    int result;
    float share;
  };
  // The share is a running mean, updated sample by sample. The first case goes 1, 1, 1, 0.75, 0.6,
  // 0.5, and rounding on the way must not push it below one half.
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0}, 1, 0.5f},  // exactly one half wins
      {{1, 1, 0, 0, 0, 0}, -1, 1.f / 3},
      {{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 1, 0.5f},
  };
  for (const Case& c : cases) {
    // A full countdown makes the next daybreak open a new term. Without it the case after the loss
    // would go on from -1 with the old share.
    city().DaysLeft = E::ElectionEveryXday;
    int result = 0;
    for (float h : c.samples) result = Day(h);
    EXPECT_EQ(result, c.result);
    EXPECT_NEAR(city().OyOrani, c.share, 1e-6);
    EXPECT_EQ(city().DaysLeft, c.result == 1 ? 5 : -1);
  }
}

// Happiness reads 1 when nobody is there to be unhappy, so the sample takes 0 for an empty city.
TEST_F(Votes, ACityWithoutCitizensLosesThoughItsHappinessReadsOne) {
  city().Population = 0;
  int result = 0;
  for (int i = 0; i < 6; ++i) result = Day(1);
  EXPECT_EQ(city().OyOrani, 0);
  EXPECT_EQ(result, -1);
}

// The sample's number k is 6 minus the countdown before the daybreak: 5 gives 1, 0 gives 6, and -1
// gives 7. The saved share therefore weighs as six samples and the new one as a single sample.
TEST_F(Votes, ALossClosedUnansweredVotesAgainAtTheNextDaybreakWithSevenSamples) {
  city().DaysLeft = -1;  // as saved after a lost vote
  city().OyOrani = 0.4f;
  EXPECT_EQ(Day(1), -1);  // k = 7: (1 + 0.4 x 6) / 7, about 0.486
  EXPECT_EQ(city().DaysLeft, -2);
  EXPECT_EQ(city().OyOrani, (1 + 0.4f * 6) / 7);
  // The loss moved the countdown to -2; set back to -1, the second try also counts as the seventh
  // sample.
  city().DaysLeft = -1;
  city().OyOrani = 0.45f;
  EXPECT_EQ(Day(1), 1);  // (1 + 0.45 x 6) / 7, about 0.529: a new term
  EXPECT_EQ(city().DaysLeft, 5);
}

// The result panel as the scene builds it, on the game's own world.
class ElectionResult : public CityTest {
 protected:
  // The order matters: the panels need the TimeManager that StartCity makes, and the HUD object
  // they are to hide.
  void SetUp() override {
    CityTest::SetUp();
    StartCity();
    hud_ = engine_->scene().Create("Hud").handle();
    BuildElectionPanels(*engine_, time(), {hud_});
    Frames(1);
  }
  TimeManager& time() { return *world_.timeManager; }
  // Keeps the first match while the walk goes on through the scene, and returns null if no object
  // has the name.
  engine::SceneObject* Named(const char* name) {
    engine::SceneObject* found = nullptr;
    engine_->scene().ForEachObject([&](engine::SceneObject& o) {
      if (o.name == name && !found) found = &o;
    });
    return found;
  }
  std::string TextOf(const char* name) { return Named(name)->GetComponent<engine::Text>()->text; }
  engine::ObjectHandle hud_;
};

TEST_F(ElectionResult, AWinPaysOpensThePanelAndContinues) {
  city().OyOrani = 0.634f;
  // ElectionResult is called without a vote, so the test supplies the share and the countdown that
  // a won count would leave.
  city().DaysLeft = 5;
  const int money = city().Money;
  time().ElectionResult(true);
  time().RefreshElectionLabels();
  EXPECT_TRUE(time().electionPanelOpen());
  EXPECT_FALSE(hud_->activeSelf());
  EXPECT_EQ(TextOf("ResultsText"), "YOU WON THE ELECTIONS!\n%63.4");
  EXPECT_EQ(Named("ResultsText")->GetComponent<engine::Text>()->color, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(TextOf("RewardsText"), "+5000 $");
  EXPECT_EQ(TextOf("ButtonText"), "Continue");
  EXPECT_EQ(TextOf("ElectionDayLeft"), "5 MONTHS LEFT");
  // The reward is paid when the result appears, before the button is pressed.
  EXPECT_EQ(city().Money, money + 5000);
  EXPECT_EQ(PlayedEffects().back(), 8);
  EXPECT_TRUE(Named("Confetti")->GetComponent<ConfettiBurst>()->playing());
  // This is a separate panel from the result. The ten frames fill its labels and also show that
  // the result panel does not close by itself.
  Named("ElectionsPanel")->SetActive(true);
  Frames(10);
  EXPECT_TRUE(time().electionPanelOpen());  // it waits for its button
  EXPECT_EQ(TextOf("DaysLeft"), "5 DAYS LEFT");
  EXPECT_EQ(TextOf("Share"), "63.4%");

  Named("ResultButton")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(time().electionPanelOpen());
  EXPECT_TRUE(hud_->activeSelf());
  EXPECT_TRUE(DataManager::PLAYER);
}

TEST_F(ElectionResult, ALossOffersOnlyARestartWhichDeletesTheCity) {
  city().OyOrani = 0.25f;
  // Puts a file on disk first, so that its absence after the click proves the restart deleted it.
  DataManager::Save();
  ASSERT_TRUE(std::filesystem::exists(savePath()));
  const int money = city().Money;
  time().ElectionResult(false);
  EXPECT_EQ(TextOf("ResultsText"), "YOU LOST THE ELECTIONS!\n%25.0");
  EXPECT_EQ(Named("ResultsText")->GetComponent<engine::Text>()->color, engine::Color(1, 0, 0, 1));
  EXPECT_EQ(TextOf("RewardsText"), "");
  EXPECT_EQ(TextOf("ButtonText"), "Restart The Game");
  EXPECT_EQ(city().Money, money);
  EXPECT_EQ(PlayedEffects().back(), 9);
  Named("ResultButton")->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(std::filesystem::exists(savePath()));
  Frames(120);  // the rest of the old scene's frames run on without writing the city back
  // Even an explicit save must write nothing once the city has been given up.
  DataManager::Save();
  EXPECT_FALSE(std::filesystem::exists(savePath()));
}

}  // namespace
}  // namespace game::testing
