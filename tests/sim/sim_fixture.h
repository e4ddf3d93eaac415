// A bare city for the simulation rules: one engine (fake clock, seeded, silent), a new city
// record, and buildings placed straight into the record with a needs panel of seven icons.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "city/structure.h"
#include "engine/engine.h"
#include "traffic/ai_director.h"

namespace game::testing {

// Remembers every vehicle it is asked to send.
class RecordingDirector : public AiDirector {
 public:
  void SendServiceVehicle(const StructurePtr& from, const StructurePtr& to, int index) override {
    sent.emplace_back(from, to, index);
  }
  std::vector<std::tuple<StructurePtr, StructurePtr, int>> sent;
};

class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A finished building (or a site with construction set) anchored at cell (x, z), appended
  // to the structures; finished service buildings join their service list. Finished
  // non-road buildings get a needs panel.
  StructurePtr Add(ResourceType kind, int x, int z, int amount, int level = 0, int floors = 0,
                   bool construction = false);
  bool IconShown(const StructurePtr& s, int icon) const;
  int FireEffects(const StructurePtr& s) const;  // fire effects under the building's panel
  void Frames(int n, float dt = 1.f / 60) {
    for (int i = 0; i < n; ++i) engine_->Step(dt);
  }

  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<engine::ObjectTemplate> panelTemplate_, fireTemplate_;
  RecordingDirector* director_ = nullptr;
};

}  // namespace game::testing
