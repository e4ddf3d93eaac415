// A small city world for tests: the game's own wiring over plain templates, a fake clock,
// a silent audio backend that remembers what it played, and a scratch data directory.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "city/data_manager.h"
#include "engine/audio/audio_backend.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "input/command_script.h"
#include "scenes/city_world.h"
#include "support/scratch_dir.h"

namespace game::testing {

// The test catalogue (costs, amounts and footprints the tests rely on):
//   kind 1 house:  level 0 {1x1, 10 capacity}, level 1 {1x1, 10; 2x2, 20}, cost 1001 / 2000,
//                  20 s / 40 s
//   kind 2 office: level 0 {1x1, 5 jobs}, level 1 {1x1, 5; 2x2, 8}, cost 600 / 1800
//   kinds 3, 4:    1x1, amount 100, cost 2000; kinds 5-9: 1x1, range 6, cost 1500 (levels 0,1
//                  for 5-7); kind 10: 2x2, cost 8000. Road: 25 per cell, built at once.
// Template names: "road.0" ... "road.4" (the pieces), "k<kind>.l<level>.v<index>" and
// ".floor" for each floor, "prop.<kind>", "site", "panel".
CityContent TestContent();

class CityTest : public engine::ScratchDirTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new engine on another data directory (SetUp uses the scratch directory).
  void MakeEngine(const std::filesystem::path& dataDir);

  // Wires the world and runs the first frame (the opening sequence); a save file written
  // before this call is restored.
  void StartCity();
  void Frames(int n, float dt = 1.f / 60);
  void AdvanceClock(std::chrono::seconds by) { clock_->Advance(by); }

  Player& city() { return *DataManager::PLAYER; }
  Tile& TileAt(int x, int z) { return city().Tilemap(x, z); }
  std::filesystem::path savePath() const { return dir_ / "PlayerData.json"; }
  std::string SaveText() const;
  // Effect numbers played so far, in order.
  std::vector<int> PlayedEffects() const;
  // The root objects whose name starts with prefix.
  std::vector<engine::SceneObject*> ObjectsNamed(const std::string& prefix) const;

  // Plays a command script on the world, through one frame (the wall clock moves on `clock`).
  CommandScriptRunner& RunScript(const std::string& text);
  // What `dump` writes now.
  nlohmann::json DumpNow();

  // Takes every prop off the map, for tests that need free cells.
  void ClearProps();
  // Orders as the player would, in cells; no price or fit checks.
  void LayRoad(int x, int z);
  void Order(int kind, int level, int index, int x, int z);

  // false before StartCity: the day clock stands still, for tests that compare the save
  // file with the record frames after it was written.
  bool calendarRuns_ = true;
  // true: the next MakeEngine keeps the settings in settings.json of its data directory, so
  // an engine made after it on the same directory reads them, as a restarted game does.
  bool keepSettings_ = false;
  const std::chrono::system_clock::time_point start_ =
      std::chrono::system_clock::from_time_t(1773478800);  // 2026-03-14, mid-morning
  std::shared_ptr<engine::FakeClock> clock_;
  engine::NullAudioBackend* audio_ = nullptr;
  CityContent content_;
  std::unique_ptr<engine::Engine> engine_;
  CityWorld world_;
};

}  // namespace game::testing
