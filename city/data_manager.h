// The component that owns the running game: the one city record, the shared clock, the game
// start (new city or restore), construction completion, and the grid queries.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "city/construction.h"
#include "city/grid_pos.h"
#include "city/player.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"

namespace engine {
class Engine;
}

namespace game {

inline constexpr int kMainMenuScene = 0;
inline constexpr int kGameScene = 2;

class AudioManager;
class StructureManager;
class PropsManager;
class AiDirector;
class UIManager;
class ResourceNeedsPanel;

class DataManager : public engine::Component {
 public:
  // Map constants: cells along x and z, world units per cell.
  static constexpr int MapSizeX = 32, MapSizeY = 32, GridSize = 2;

  // The one city record: created or read at game start, changed in place by everything. It
  // lives until the next game start replaces it, so a scene that is being left still has it.
  static inline std::unique_ptr<Player> PLAYER;
  // Wall-clock time at the start of the latest game frame; the earliest time before the first.
  static inline TimePoint CurrentTime = TimePoint::min();
  // Where Save writes; set when the game scene starts. Empty while nothing may be written:
  // before the first game start, after a reset, and in a run whose unusable save file could
  // not be set aside.
  static inline std::filesystem::path SaveFile;
  // True in a run whose unusable save file could not be set aside: nothing writes over it or
  // deletes it, so the player's old city is still there to rescue.
  static inline bool UnusableFileLeftInPlace = false;

  // Writes the whole record to SaveFile, replacing it atomically. Nothing without a record or
  // a SaveFile.
  static void Save();
  // Clears the shared statics (record, clock, save path) as a fresh process has them.
  static void ResetStatics();
  // Deletes the save file and stops every write (so nothing, quitting included, writes the old
  // city back) and switches to the main menu at the end of the frame, or straight to a new
  // city while the game has no menu. The old scene keeps its record for the rest of the frame.
  static void ResetGame(engine::Engine& engine);

  // Scene references.
  engine::Handle<PropsManager> propsManager;
  engine::Handle<AudioManager> A_M;
  engine::Handle<StructureManager> structureManager;
  std::shared_ptr<const engine::ObjectTemplate> ConstructionPrefab;  // the site marker
  engine::Handle<AiDirector> aidirector;
  engine::Handle<UIManager> uiManager;  // owns the tax slider
  engine::ObjectHandle OpenGL2Water, OpenGL3Water;

  void Start() override;  // the opening sequence
  void Update() override;  // CurrentTime <- the wall clock

  void CalculationsEverySecond();
  void Calculations();
  // Rebuilds the scene and the grid from PLAYER.
  void Draw();

  // Completes the job at the cell and removes its marker; nothing when no job lies there.
  void FinishConstruction(GridPos cell, engine::ObjectHandle marker);
  void FinishConstruction(const Construction& record);
  void FinishKatConstruction(const Construction& record);

  // Grid queries on PLAYER (cells). Neighbour order: x - 1, z + 1, x + 1, z - 1.
  static std::array<Tile, 4> GetNeighboursTypesFor(GridPos3 cell);
  static std::vector<Tile> GetNeighboursOfTypeFor(GridPos cell, CellType type);
  // Road cells beside the truncated position, in the order x - 1, z - 1, z + 1, x + 1.
  static std::vector<GridPos3> GetNeighbourRoadsVectorFor(engine::Vec3 position);
  // The eight surrounding Structure cells inside the grid (spare row and column included).
  static std::vector<GridPos3> GetNeighboursTypesForFire(GridPos cell);
  static const Props* GetProp(GridPos3 cell);
  Construction* GetConstruction(GridPos3 cell) const;
  std::vector<StructurePtr> GetAllHouses() const;
  std::vector<StructurePtr> GetAllOffices() const;
  StructurePtr GetRandomHouse() const;
  StructurePtr GetRandomOffice() const;
  // The first road beside the cell, or (-1, -1, -1).
  GridPos3 GetRoad(GridPos3 cell) const;
  // Road cells from end back to start; empty when end cannot be reached.
  std::vector<engine::Vec3> GetPathBetween(GridPos3 start, GridPos3 end) const;

  // The world position of a building of variant (kind, level, index) anchored at a cell.
  engine::Vec3 BuildingPosition(int kind, int level, int index, GridPos anchor) const;

 private:
  void OpenCity();
  void NewCity();
  bool RestoreCity();  // false when there is no usable save file
  // Moves an unusable save file to an unused "PlayerData.unusable-<time>.json"; when that
  // fails, leaves it in place and turns saving off for this run.
  void SetAsideUnusable(const std::string& why);
  // Makes the building object of a finished structure with its floors and needs panel.
  engine::SceneObject& DrawBuilding(const StructurePtr& s, bool addToServices);
  void DrawPendingJob(const StructurePtr& s);
  // What a finished house or office (or one more floor of it) changes: unemployment or the
  // whole economy, then its links to the first `houseServices` services (houses) or to fire
  // and police (offices).
  void RecalculateAfterGrowth(const StructurePtr& s, int houseServices);
  engine::Handle<ResourceNeedsPanel> MakeNeedsPanel(const engine::Vec3& buildingPosition,
                                                           int height);
};

// Seconds from a to b, safe for the earliest representable time.
double SecondsBetween(TimePoint a, TimePoint b);

}  // namespace game
