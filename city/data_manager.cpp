// The game start: a new city or the restored one, the simulation timers, the shared clock and
// the save file.
#include "city/data_manager.h"

#include <fmt/format.h>

#include "audio/audio_manager.h"
#include "city/footprint.h"
#include "city/save_file.h"
#include "city/structure_manager.h"
#include "construction/props_manager.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/scene_manager.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "online/name_service.h"
#include "sim/city_history.h"
#include "sim/event_manager.h"
#include "sim/resource_manager.h"
#include "ui/ui_manager.h"

namespace game {

double SecondsBetween(TimePoint a, TimePoint b) {
  // Each side in seconds first: the earliest time point cannot be subtracted from directly.
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(b.time_since_epoch()).count() -
         std::chrono::duration_cast<Seconds>(a.time_since_epoch()).count();
}

void DataManager::Save() {
  if (!PLAYER || SaveFile.empty()) return;
  if (!engine::WriteFileAtomically(SaveFile, WriteSaveText(*PLAYER)))
    engine::log::Error("Cannot write the city to {}", SaveFile.string());
  CityHistory::Save(SaveFile.parent_path() / CityHistory::kFileName);
}

void DataManager::ResetStatics() {
  PLAYER.reset();
  CurrentTime = TimePoint::min();
  SaveFile.clear();
  UnusableFileLeftInPlace = false;
  CityHistory::Clear();
}

void DataManager::ResetGame(engine::Engine& e) {
  // The record stays: countdowns, timers and handlers of this frame still read it. Without a
  // SaveFile none of them (nor quitting) can write it back; the next game start replaces it.
  std::error_code ec;
  if (!UnusableFileLeftInPlace) {
    std::filesystem::remove(SaveFile.empty() ? e.dataDir() / kSaveFileName : SaveFile, ec);
    std::filesystem::remove(e.dataDir() / CityHistory::kFileName, ec);
  }
  SaveFile.clear();
  e.scenes().LoadScene(e.scenes().Has(kMainMenuScene) ? kMainMenuScene : kGameScene);
}

void DataManager::Update() { CurrentTime = engine().clock().Now(); }

void DataManager::CalculationsEverySecond() {
  ResourceManager::CalculateConsumptions();
  ResourceManager::CalculateExpenses();
}

void DataManager::Calculations() {
  ResourceManager::CalculateCitizen();
  ResourceManager::CalculateMoney();
  if (PLAYER) CityHistory::Record(*PLAYER, ResourceManager::Happiness);
}

void DataManager::Start() {
  auto& display = engine().display();
  if (display.graphicsVersion.find("OpenGL 2.0") != std::string::npos) {
    if (OpenGL2Water) OpenGL2Water->SetActive(true);
    if (OpenGL3Water) OpenGL3Water->SetActive(false);
  }
  EventManager::ResetStatics();
  ResourceManager::ResetTotals();
  display.targetFrameRate = 60;
  display.SetResolution(1280, 720, true);
  if (NeedsPlayerId(engine().settings()))
    engine().routines().Start(GetName(engine()), object().handle());
  OpenCity();
  ResourceManager::CalculateAll();
  ResourceManager::CalculateService();
}

void DataManager::OpenCity() {
  SaveFile = engine().dataDir() / kSaveFileName;
  UnusableFileLeftInPlace = false;
  engine::RemoveLeftoverTemporaries(SaveFile);  // a save cut short by a crash leaves one
  const bool restored = RestoreCity();
  // A new city starts an empty history: a file left there was an older city's, and the next
  // save replaces it.
  if (restored) {
    CityHistory::Load(SaveFile.parent_path() / CityHistory::kFileName);
  } else {
    CityHistory::Clear();
    NewCity();
  }
  const auto owner = object().handle();
  engine().timers().Repeat(
      1, 1, [this] { CalculationsEverySecond(); }, owner, "CalculationsEverySecond");
  engine().timers().Repeat(
      1, 5, [this] { Calculations(); }, owner, "Calculations");
  if (restored) Draw();
}

void DataManager::NewCity() {
  const auto& settings = engine().settings();
  PLAYER = std::make_unique<Player>(MapSizeX, MapSizeY,
                                    NeedsPlayerId(settings) ? "" : settings.Get("PlayerID"));
  if (uiManager) uiManager->SetVergi(kStartingTaxRate);
  const auto& road = structureManager->GetBuilding(0, 0, 0);
  engine::SceneObject& o =
      engine().scene().Instantiate(*road.prefab, {float(GridSize * 5), 0, 0}, 90);
  PLAYER->Tilemap(5, 0) = Tile(o.handle(), CellType::Road);
  PLAYER->Structures.push_back(std::make_shared<Structure>(
      std::vector<int>{5}, std::vector<int>{0}, 90.f, ResourceType::Road, -1, 0, 0, false));
  if (propsManager) propsManager->CreateProps();
}

bool DataManager::RestoreCity() {
  std::error_code ec;
  if (!std::filesystem::exists(SaveFile, ec)) return false;
  engine::log::Info("Loading the city from {}", SaveFile.string());
  const auto text = engine::ReadFile(SaveFile);
  std::string error = "cannot be read";
  std::vector<std::string> notes;
  std::optional<Player> city;
  if (text) {
    SaveFileRules rules;
    rules.catalogue = &structureManager->StructureClasses;
    rules.propKinds = propsManager ? int(propsManager->PropTypes.size()) : 0;
    city = ReadSaveText(*text, rules, error, notes);
  }
  if (!city) {
    SetAsideUnusable(error);
    return false;
  }
  for (const auto& note : notes) engine::log::Warn("Save file {}: {}", SaveFile.string(), note);
  PLAYER = std::make_unique<Player>(std::move(*city));
  return true;
}

void DataManager::SetAsideUnusable(const std::string& why) {
  // Keep the unusable file beside the new city's: nothing the player made is deleted. A name
  // already taken (two in one second, a clock set back) gets a number: rename would replace it.
  const auto stamp = engine().clock().Now().time_since_epoch() / std::chrono::seconds(1);
  std::filesystem::path kept;
  std::error_code ec;
  for (int n = 1;; ++n) {
    kept = SaveFile;
    kept.replace_filename(n == 1 ? fmt::format("PlayerData.unusable-{}.json", stamp)
                                 : fmt::format("PlayerData.unusable-{}-{}.json", stamp, n));
    if (!std::filesystem::exists(kept, ec)) break;  // also when it cannot look: rename tells
  }
  std::filesystem::rename(SaveFile, kept, ec);
  if (!ec) {
    engine::log::Error("The save file {} is unusable ({}); kept as {}, starting a new city",
                       SaveFile.string(), why, kept.filename().string());
    return;
  }
  engine::log::Error(
      "The save file {} is unusable ({}) and cannot be moved to {} ({}); it stays as it is and "
      "the new city is not saved in this run",
      SaveFile.string(), why, kept.filename().string(), ec.message());
  SaveFile.clear();
  UnusableFileLeftInPlace = true;
}

engine::Vec3 DataManager::BuildingPosition(int kind, int level, int index, GridPos anchor) const {
  const engine::Vec2 c = OrtalamaAl(structureManager->GetBuilding(kind, level, index),
                                    anchor.x * GridSize, anchor.z * GridSize);
  return {c.x, 0, c.y};
}

}  // namespace game
