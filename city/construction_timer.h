// The countdown on a construction-site marker: remaining time as text, elapsed share as a
// bar, and completion of the job once its finish time has passed.
#pragma once

#include <optional>
#include <string>

#include "city/construction.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"
#include "engine/ui/widgets.h"

namespace game {

class DataManager;

class ConstructionTimer : public engine::Component {
 public:
  engine::Handle<engine::Text> timeText;    // child 2 / child 0 of the marker
  engine::Handle<engine::Image> timeImage;  // child 2 / child 1 / child 0 of the marker
  TimePoint endingTime{}, startTime{};      // set by whoever makes the marker
  std::shared_ptr<const engine::ObjectTemplate> objectOnEnd;  // informative only
  engine::Handle<DataManager> dataManager;  // completes the job
  double length = 0;        // seconds; 0 until first computed
  float fillAmmount = 0;    // elapsed share of the job

  void Start() override;   // finds the text and the bar in the marker's tree
  void Update() override;  // the countdown

 private:
  // The whole seconds the text shows: the text is rebuilt only when they change, once a
  // second, not every frame.
  std::optional<long long> shownSeconds_;
};

// Gives a site marker its countdown (the marker's own timer, or a new one).
ConstructionTimer& StartCountdown(engine::SceneObject& marker, TimePoint start, TimePoint end,
                                  engine::Handle<DataManager> dataManager,
                                  std::shared_ptr<const engine::ObjectTemplate> objectOnEnd = {});

// The whole seconds of a remaining time, the part of it CountdownText shows.
long long CountdownSeconds(double remainingSeconds);

// "1h5m3s": the hours (0-23, whole days are not shown), minutes and seconds components of a
// remaining time, each only when at least 1; empty for no time left.
std::string CountdownText(double remainingSeconds);

}  // namespace game
