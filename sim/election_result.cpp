// The calendar's election side: the labels that count the days and show the share, and the
// result panel of a vote.
#include <fmt/format.h>

#include "audio/audio_manager.h"
#include "city/data_manager.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "sim/election_manager.h"
#include "sim/elections_panel.h"
#include "sim/time_manager.h"

namespace game {

namespace {

// Shows the running term on the calendar and drives the panel that follows a vote. ElectionResult
// keeps the outcome in res, opens the panel and pays the reward; CloseElectionPanel later reads
// res to go on with the city or reset the game. The widgets and objects are reached through
// handles that may be empty, so a missing one is skipped and the rest still works.
constexpr int kWonSound = 8, kLostSound = 9;
constexpr std::int32_t kReward = 5000;

void SetActive(const std::vector<engine::ObjectHandle>& objects, bool active) {
  for (const engine::ObjectHandle& h : objects)
    if (engine::SceneObject* o = h.get()) o->SetActive(active);
}

}  // namespace

void TimeManager::RefreshElectionLabels() {
  if (!DataManager::PLAYER) return;
  const Player& city = *DataManager::PLAYER;
  if (ElectionDayLeft) ElectionDayLeft->text = fmt::format("{} MONTHS LEFT", city.DaysLeft);
  // Both colours must be set: index 0 is for a share of 0.5 or more, the same limit that
  // Election() uses, and index 1 for a lower one.
  if (fillImageElections && electionColors.size() >= 2)
    fillImageElections->color = electionColors[city.OyOrani >= 0.5f ? 0 : 1];
  if (OyOrani) OyOrani->text = VoteShareText(city.OyOrani) + "%";
}

// Needs a running city, and must be called once per vote, since each call with a win pays the
// reward again.
void TimeManager::ElectionResult(bool won) {
  Player& city = *DataManager::PLAYER;
  res = won;
  SetActive(turnOffThese, false);
  if (engine::SceneObject* panel = ElectionPanel.get()) panel->SetActive(true);
  if (ResultsText) {
    ResultsText->color = won ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
    ResultsText->text = fmt::format("YOU {} THE ELECTIONS!\n%{}", won ? "WON" : "LOST",
                                    VoteShareText(city.OyOrani));
  }
  if (won) {
    city.Money += kReward;
    if (A_M) A_M->PlayAudio(kWonSound);
    for (const auto& p : particleToPlay)
      if (p) p->Play();
    // The amount is written out here, so it has to change together with kReward.
    if (RewardsText) RewardsText->text = "+5000 $";
    if (ButtonText) ButtonText->text = "Continue";
  } else {
    // Emptied so that the reward line of an earlier win does not show on a lost vote.
    if (RewardsText) RewardsText->text = "";
    if (A_M) A_M->PlayAudio(kLostSound);
    if (ButtonText) ButtonText->text = "Restart The Game";
  }
}

void TimeManager::CloseElectionPanel() {
  if (res) {
    if (engine::SceneObject* panel = ElectionPanel.get()) panel->SetActive(false);
    // Only the objects in this list are switched on here; one hidden through turnOffThese comes
    // back by this call only if it is in both lists.
    SetActive(turnOnAfterSelection, true);
  } else {
    DataManager::ResetGame(engine());
  }
}

bool TimeManager::electionPanelOpen() const {
  const engine::SceneObject* panel = ElectionPanel.get();
  return panel && panel->activeSelf();
}

}  // namespace game
