// The game start: a new city or the restored one, the simulation timers, the shared clock and
// the save file.
#include "city/data_manager.h"

#include <fmt/format.h>

#include "audio/audio_manager.h"
#include "construction/props_manager.h"
#include "city/footprint.h"
#include "city/save_file.h"
#include "city/structure_manager.h"
#include "engine/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/scene_manager.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_object.h"
#include "online/name_service.h"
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
}

void DataManager::ResetStatics() {
  PLAYER.reset();
  CurrentTime = TimePoint::min();
  SaveFile.clear();
}

void DataManager::ResetGame(engine::Engine& e) {
  std::error_code ec;
  std::filesystem::remove(SaveFile.empty() ? e.dataDir() / kSaveFileName : SaveFile, ec);
  PLAYER.reset();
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
}

void DataManager::Start() {
  auto& display = engine().display();
  if (display.graphicsVersion.find("OpenGL 2.0") != std::string::npos) {
    if (OpenGL2Water) OpenGL2Water->SetActive(true);
    if (OpenGL3Water) OpenGL3Water->SetActive(false);
  }
  EventManager::Fires.clear();
  ResourceManager::ResetTotals();
  display.targetFrameRate = 60;
  display.SetResolution(1280, 720, true);
  if (!engine().settings().Has("PlayerID"))
    engine().routines().Start(GetName(engine()), object().handle());
  OpenCity();
  ResourceManager::CalculateAll();
  ResourceManager::CalculateService();
}

void DataManager::OpenCity() {
  SaveFile = engine().dataDir() / kSaveFileName;
  const bool restored = RestoreCity();
  if (!restored) NewCity();
  const auto owner = object().handle();
  engine().timers().Repeat(1, 1, [this] { CalculationsEverySecond(); }, owner,
                           "CalculationsEverySecond");
  engine().timers().Repeat(1, 5, [this] { Calculations(); }, owner, "Calculations");
  if (restored) Draw();
}

void DataManager::NewCity() {
  PLAYER = std::make_unique<Player>(MapSizeX, MapSizeY,
                                    engine().settings().Get("PlayerID"));
  if (uiManager) uiManager->SetVergi(0.1f);
  const auto& road = structureManager->GetBuilding(0, 0, 0);
  engine::SceneObject& o = engine().scene().Instantiate(
      *road.prefab, {float(GridSize * 5), 0, 0}, 90);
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
  std::vector<std::string> skipped;
  std::optional<Player> city;
  if (text) {
    SaveFileRules rules;
    rules.catalogue = &structureManager->StructureClasses;
    rules.propKinds = propsManager ? int(propsManager->PropTypes.size()) : 0;
    city = ReadSaveText(*text, rules, error, skipped);
  }
  if (!city) {
    // Keep the unusable file beside the new city's: nothing the player made is deleted.
    const auto stamp = engine().clock().Now().time_since_epoch() / std::chrono::seconds(1);
    auto kept = SaveFile;
    kept.replace_filename(fmt::format("PlayerData.unusable-{}.json", stamp));
    std::filesystem::rename(SaveFile, kept, ec);
    engine::log::Error("The save file {} is unusable ({}); kept as {}, starting a new city",
                       SaveFile.string(), error, kept.filename().string());
    return false;
  }
  for (const auto& why : skipped)
    engine::log::Warn("Save file {}: skipped {}", SaveFile.string(), why);
  PLAYER = std::make_unique<Player>(std::move(*city));
  return true;
}

engine::Vec3 DataManager::BuildingPosition(int kind, int level, int index, GridPos anchor) const {
  const engine::Vec2 c = OrtalamaAl(structureManager->GetBuilding(kind, level, index),
                                    anchor.x * GridSize, anchor.z * GridSize);
  return {c.x, 0, c.y};
}

}  // namespace game
