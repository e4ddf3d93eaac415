// The player's placement cursor (this component's scene position) and its feedback: the fit
// of the selected building at the cursor, green or red cell markers and arrows, a centred
// preview. The build-mode controls move the cursor and select what to build.
#pragma once

#include <vector>

#include "city/array2d.h"
#include "city/footprint.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"

namespace game {

class StructureManager;
class ConstructionManager;
class AudioManager;
class PropsManager;

class InputManager : public engine::Component {
 public:
  engine::Handle<StructureManager> structureManager;
  engine::Handle<ConstructionManager> constructionManager;
  engine::Handle<AudioManager> A_M;
  engine::Handle<PropsManager> propsManager;

  engine::ObjectHandle PlaceObject;  // preview of the building being placed
  int Tur = -1, Level = -1, Index = 0;  // the selected catalogue entry; -1 when idle
  float alfa = 75;                    // marker opacity, 0..255
  Array2D<engine::ObjectHandle> Grids;  // one marker per footprint cell
  engine::Vec3 lastCheckedPosition{0, -10, 0};
  bool lastStatus = false;
  std::vector<engine::ObjectHandle> arrows;  // framing the footprint
  std::shared_ptr<const engine::ObjectTemplate> grid;  // the marker template
  engine::ObjectHandle grids;                           // container the markers hang under

  void Start() override;  // the cache starts empty

  Footprint getSquares(const structure& str, int xPos, int zPos) const {
    return game::getSquares(str, xPos, zPos);
  }
  static bool IsTrue(const Array2D<bool>& arr);
  // Evaluates the fit at the cursor (only when it moved), centres the preview and colours
  // the markers and arrows.
  bool checkAvaliable();
  // New markers for a footprint (world positions), replacing the old ones.
  void SetGrids(const Footprint& positions);
  // Colours the markers from a fit array: green passes, red fails, alpha alfa / 255.
  void SetGrids(const Array2D<bool>& status);
  // Forgets the last evaluation so the next one runs (scene start, cancelled placement).
  void ResetPlacementCache();

  // Build mode. Selects a kind and level to place (refused with sound 6 when the city cannot
  // pay); -10 enters destroy mode.
  void SetIndex(int BinaTur, int BinaLevel);
  // Moves the placement cursor (world units) and re-evaluates the fit.
  void MoveCursor(const engine::Vec3& world);
  // Confirms the placement: pays and orders when it fits and the city can pay, else sound 6.
  // Roads stay in placing mode with the cursor moved one cell on.
  void BuildClick();
  void CancelBuildClick();
  // Pays for and removes the prop on a cell (cells), or sound 6 when the city cannot pay.
  void RemovePropClick(GridPos3 TouchedPos);
  bool placing() const { return Tur >= 0; }

  engine::Vec2 OrtalamaAl(const Footprint& p) const { return game::OrtalamaAl(p); }
  engine::Vec2 OrtalamaAl(const structure& s, int x, int z) const {
    return game::OrtalamaAl(s, x, z);
  }
  engine::Vec2 OrtalamaAl(const std::vector<int>& xs, const std::vector<int>& zs) const {
    return game::OrtalamaAl(xs, zs);
  }
};

}  // namespace game
