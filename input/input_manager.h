// The player's hands on the city: build mode (select, drag the preview, confirm or cancel,
// destroy mode, prop removal), the camera (pinch and wheel zoom, pan from the press point,
// keys), taps that open the selection panels, and the placement cursor with its feedback.
// The cursor is this component's scene position; it parks at (-100, -100, -100).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "city/array2d.h"
#include "city/footprint.h"
#include "city/grid_pos.h"
#include "city/structure.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/object_template.h"

namespace engine {
class Camera;
class Text;
class Image;
}  // namespace engine

namespace game {

class StructureManager;
class ConstructionManager;
class AudioManager;
class PropsManager;
class OrderUndo;

class InputManager : public engine::Component {
 public:
  static constexpr int kDestroyMode = -10;

  engine::Handle<engine::Camera> mainCamera;
  std::uint32_t groundMask = 0;     // hit by Raycast
  std::uint32_t placementMask = 0;  // tried first by RaycastGround (the preview's layer)
  std::uint32_t structureMask = 0;  // tried second
  engine::Handle<ConstructionManager> CM;
  engine::Handle<StructureManager> structureManager;
  engine::Handle<PropsManager> propsManager;
  engine::Handle<AudioManager> A_M;
  engine::Handle<OrderUndo> orderUndo;  // told of every confirmed order (none: no undo)

  engine::ObjectHandle PlaceObject;      // preview of the building being placed
  bool move = false;                     // the player is dragging the preview
  engine::Vec3 dragOrigin{0};            // screen pixels where the current press began
  int Tur = -1, Level = -1, Index = -1;  // selected class, level, variant; Tur -10: destroy

  float panSpeed = 20, zoomSpeed = 50;
  float MaxX = 0, MinX = 0, MaxZ = 0, MinZ = 0, MinY = 0, MaxY = 0;  // camera, world units
  float wheelStep = 3;     // world units per notch (the wheel moves a whole notch at once)
  float keyPanSpeed = 24;  // world units per second at keyPanReferenceHeight
  float keyPanReferenceHeight = 30;
  float keyZoomSpeed = 24;

  // Panels (objects shown and hidden; the world-anchored ones also move).
  engine::ObjectHandle DecisionPanel;       // confirm and cancel while placing
  engine::ObjectHandle MoneyPanel;          // the budget panel
  engine::ObjectHandle PanelTransform;      // the information panel, over the building
  engine::Handle<engine::Text> kisiSayisi;  // head count
  engine::Handle<engine::Text> info;        // name
  engine::Handle<engine::Image> level;      // floor bar, fill 0..1
  engine::ObjectHandle PropPanel;
  engine::Handle<engine::Text> PropPanelText;  // removal price
  engine::Handle<engine::Text> PropPanelNote;  // over debris: why the building burnt down
  engine::ObjectHandle buildPanel;             // the build menu; its children are its pages
  engine::ObjectHandle buildPanelIcon;         // opens it
  engine::ObjectHandle DestroyIcon;            // enters destroy mode
  engine::ObjectHandle CancelDestroyIcon;      // leaves it
  engine::ObjectHandle CircleCanvas;           // coverage circle, diameter 1 at scale 1

  StructurePtr strx;  // shown last in the information panel
  std::vector<std::string> names = {
      ".",        "House", "Manufacturer",      ".",         ".", "Fire Station", "Police Station",
      "Hospital", "Park",  "Garbage Collector", "Parliament"};
  GridPos3 TouchedPos{0, 0, 0};  // the prop cell last tapped

  // Placement feedback.
  float alfa = 75;                      // marker opacity, 0..255
  Array2D<engine::ObjectHandle> Grids;  // one marker per footprint cell
  engine::Vec3 lastCheckedPosition{0, -10, 0};
  bool lastStatus = false;
  std::vector<engine::ObjectHandle> arrows;  // framing the footprint, children of arrowRect
  engine::ObjectHandle arrowRect;            // the arrow frame, attached to the cursor
  std::shared_ptr<const engine::ObjectTemplate> grid;  // the marker template
  engine::ObjectHandle grids;                          // container the markers hang under

  void Start() override;   // idle, cache empty, cursor parked, panels closed
  void Update() override;  // zoom, drag step while placing, keys, camera and taps

  // Build-menu buttons.
  void SelectRoad() { SetIndex(0, 0); }
  void SelectHouse(int level) { SetIndex(1, level); }
  void SelectOffice(int level) { SetIndex(2, level); }
  void SelectGoverment(int index) { SetIndex(index, 0); }
  void SelectFireStation(int level) { SetIndex(5, level); }
  void SelectPoliceStation(int level) { SetIndex(6, level); }
  void SelectHospital(int level) { SetIndex(7, level); }
  // Selects a class and level to place (sound 6 when the city cannot pay); -10: destroy mode.
  void SetIndex(int BinaTur, int BinaLevel);
  // Confirms: pays and orders when the cursor's cells fit and the city can pay, else sound 6.
  // Roads stay in placing mode with the cursor moved one cell on.
  void BuildClick();
  void CancelBuildClick();
  // true: closes the build menu and enters destroy mode. Both: the destroy and leave-destroy
  // buttons show for the state given.
  void DestroyClick(bool status);
  void CancelDestroyClick();
  void InfoPanelDestroyClick();  // demolishes strx and closes the panel
  // Pays for and removes the prop at TouchedPos, or sound 6 when the city cannot pay.
  void RemovePropClick();
  void ResetGame();
  void ShowBuildPanel(bool status);

  // Pointer to ground. Raycast snaps the ground hit under the pointer (or the screen centre)
  // to a cell centre in world units; RaycastGround names the preview, road, building or prop
  // under the pointer.
  GridPos3 Raycast(bool input);
  engine::SceneObject* RaycastGround();
  engine::SceneObject* RaycastGround(const engine::Vec2& screenPoint);
  // Half to even, then odd -> next even, negative -> 0 (one axis, world units).
  static int SnapToCellCentre(float worldCoordinate);

  // The drag step of each frame while placing; false ends the frame's handling here.
  bool DragStep();
  // Moves the cursor as a drag of the preview does (world units, a cell centre): yaw toward
  // the road, the coverage circle of a service, the fit test and the lift of a misfit.
  void DragCursorTo(const engine::Vec3& v);

  // Camera steps of each frame.
  void Zoom();
  void MoveCamera();
  void KeyboardCamera();  // arrow keys / WASD pan, + and - zoom
  // Camera pitch in degrees for a height in world units: 60 from 3 up, lower near the ground.
  static float PitchForHeight(float height);

  // The tap rule at a screen point (pixels, origin bottom-left).
  void Tap(const engine::Vec2& screenPoint);

  // Selection panels.
  void ShowInfoPanel(const StructurePtr& s, const structure& str);
  void ShowInfoPanel(bool status);  // hides; the argument is ignored
  void ShowBuildingInfoPanel(const engine::Vec3& position, int radius);
  void ShowBuildingInfoPanel(bool status);  // hides; the argument is ignored
  void ShowPropPanel(bool status);
  void ShowMoneyPanel(bool status);

  // Placement feedback.
  Footprint getSquares(const structure& str, int xPos, int zPos) const {
    return game::getSquares(str, xPos, zPos);
  }
  static bool IsTrue(const Array2D<bool>& arr);
  // Evaluates the fit at the cursor when the cursor or a cell it depends on changed, centres
  // the preview and colours the markers and arrows.
  bool checkAvaliable();
  void SetGrids(const Footprint& positions);   // new markers (world positions)
  void SetGrids(const Array2D<bool>& status);  // green passes, red fails, alpha alfa / 255
  void ResetPlacementCache();                  // the next evaluation runs

  bool placing() const { return Tur >= 0; }
  bool destroying() const { return Tur == kDestroyMode; }
  // The variant being placed (placing only).
  const structure& selectedVariant() const;

  engine::Vec2 OrtalamaAl(const Footprint& p) const { return game::OrtalamaAl(p); }
  engine::Vec2 OrtalamaAl(const structure& s, int x, int z) const {
    return game::OrtalamaAl(s, x, z);
  }
  engine::Vec2 OrtalamaAl(const std::vector<int>& xs, const std::vector<int>& zs) const {
    return game::OrtalamaAl(xs, zs);
  }

 private:
  void MakePreview();
  void LiftPreviewUnlessFits(bool ok);
  void PlaceArrowFrame(bool ok);
  void SizeArrowFrame();
  // The anchor cell's world position under the cursor: the preview, markers and arrows
  // stand on the cells the order will take, also while the cursor is off a cell centre.
  GridPos AnchorAtCursor() const;
  void ShowCoverageAtCursor();
  // The cell types under and around the footprint at the cursor: part of the fit cache's key,
  // so a cell that changes under a still cursor is tested again.
  std::vector<int> CellsAroundCursor() const;

  std::vector<int> lastCheckedCells_;
  bool pressOnWidget_ = false;  // the current press began over a widget
  bool pinched_ = false;        // the current press had two fingers down at some point
};

}  // namespace game
