// While you were away: when a restored city had jobs that finished while the game was
// closed, a panel lists them (kind, floors, when, in the player's date format), each with a
// button that moves the camera to the building. Nothing shows when nothing finished.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "city/construction.h"
#include "city/grid_pos.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "scenes/city_world.h"

namespace engine {
class Engine;
}

namespace game {

class Player;

struct AwayJob {
  GridPos cell;  // the anchor cell
  int kind = 0, level = 0, index = 0;
  int floor = 0;  // the floor the job added; 0: a new building
  TimePoint finished;
};

// The jobs of a saved city that have finished by `now`, in the record's order: each pending
// building or floor whose finish date has passed. Jobs whose building is gone, or whose date
// does not read, are left out.
std::vector<AwayJob> JobsFinishedBy(const Player& saved, TimePoint now);

class AwayPanel : public engine::Component {
 public:
  static constexpr int kMaxLines = 6;  // more are summed up in one line

  engine::ObjectHandle window;  // shown while open
  engine::Handle<InputManager> input;
  engine::Handle<DataManager> dataManager;
  std::vector<AwayJob> jobs;  // what the panel lists

  void Close();
  bool shown() const;
  // A line's button (0 the first): the camera looks at that building; false when no such line.
  bool ShowJob(int line);
  nlohmann::ordered_json Dump() const;  // shown, and each job's kind, level, floor, cell, when
};

// Reads the save file before the restore changes anything, and opens the panel when jobs
// finished while the game was closed (and the player keeps the list on in the settings).
AwayPanel& BuildAwayPanel(engine::Engine& engine, const CityWorld& world);

}  // namespace game
