// What the simulation's script commands do.
#include "sim/sim_commands.h"

#include "city/data_manager.h"
#include "content/sim_tuning.h"
#include "engine/engine.h"
#include "sim/event_manager.h"
#include "sim/need_events.h"
#include "sim/time_manager.h"
#include "ui/ui_manager.h"

namespace game {

namespace {
constexpr float kFramesPerSecond = 60;  // the frame rate the game asks for
}

void SetTaxRate(float rate) { UIManager::SetVergi(rate); }

bool SkipDayStep(engine::Engine& e, const TimeManager* time, int& from) {
  constexpr int kSettling = -2;
  if (!time) return true;
  if (from == kSettling) {  // this frame ran at the normal rate: the next command may go
    from = -1;
    return true;
  }
  if (from < 0) {
    from = time->daybreaks();
    e.time().timeScale = content::kSkipDayFrameSeconds * kFramesPerSecond;
    return false;
  }
  if (time->daybreaks() == from) return false;
  // The frame of the daybreak was a big one; a wait after this command must not count it.
  e.time().timeScale = 1;
  from = kSettling;
  return false;
}

bool ContinueElection(TimeManager* time) {
  if (!time || !time->electionPanelOpen()) return false;
  time->CloseElectionPanel();
  return true;
}

bool RaiseEventAt(EventManager* events, int kind, GridPos cell) {
  if (!events || !DataManager::PLAYER || kind < 0 || kind >= kNeedEventCount) return false;
  const StructurePtr s = DataManager::PLAYER->GetStructureFromPosition(cell);
  return s && StrikesKind(*s, kind) && events->RaiseEvent(kind, s);
}

}  // namespace game
