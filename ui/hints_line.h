// The first-minute hints: one advisor line under the HUD saying what to do next in a new city
// (a road, a house, power and water, an office, the tax), each step ticked off when done,
// until the first house is full. Its cross turns them off; once a city has grown they do not
// come back (both kept in the settings store, not in the save file).
#pragma once

#include <array>
#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Engine;
class Image;
class Text;
}  // namespace engine

namespace game {

class Player;

inline constexpr int kHintStepCount = 5;
using HintSteps = std::array<bool, kHintStepCount>;

// Which steps the city shows done: a second road cell, a house, both a power plant and water
// works, an office, the tax slider moved off the starting rate (ordered counts as done).
HintSteps HintStepsDone(const Player& city, float taxRate);
// The first finished house holds as many citizens as it has homes: the city needs no hints.
bool CityOutgrewHints(const Player& city);

class HintsLine : public engine::Component {
 public:
  engine::ObjectHandle line;  // the panel, shown while hints are due
  engine::Handle<engine::Text> text;
  struct Marker {
    engine::Handle<engine::Image> face, tick;
    engine::Handle<engine::Text> number;
  };
  std::array<Marker, kHintStepCount> markers;

  void Update() override;  // ticks steps off, shows or hides the line
  void Dismiss();          // the line's cross: hints off
  bool shown() const;
  const HintSteps& done() const { return done_; }
  nlohmann::ordered_json Dump() const;  // steps done, next, dismissed, outgrown, shown

 private:
  HintSteps done_{};  // a step once done stays ticked for this run
};

// Under the HUD's row, clear of the corner panels and the switches at the right edge.
HintsLine& BuildHintsLine(engine::Engine& engine);

}  // namespace game
