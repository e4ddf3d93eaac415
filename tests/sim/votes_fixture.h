// A city of ten citizens at the start of a term, and its daybreaks, for the election tests.
#pragma once

#include "city/data_manager.h"
#include "city/player.h"
#include "sim/election_manager.h"
#include "sim/resource_manager.h"
#include "sim/sim_fixture.h"

namespace game::testing {

class VotesTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    ElectionManager::Samples.clear();
    city().Population = 10;
  }
  Player& city() { return *DataManager::PLAYER; }
  // One daybreak with the day's happiness; the result of NewDay.
  int Day(float happiness) {
    ResourceManager::Happiness = happiness;
    return ElectionManager::NewDay();
  }
};

}  // namespace game::testing
