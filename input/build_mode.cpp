// Build mode: choosing what to place, confirming or cancelling it, destroy mode, paying for
// prop removal, and the build menu's opening and closing.
#include <algorithm>

#include "audio/audio_manager.h"
#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "construction/construction_manager.h"
#include "construction/props_manager.h"
#include "content/layers.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"
#include "input/order_undo.h"

namespace game {

namespace {

constexpr int kPropPanelSound = 3;
constexpr int kRefusalSound = 6;
const engine::Vec3 kParked{-100, -100, -100};
constexpr float kArrowGap = 0.8f;  // world units between the footprint's edge and an arrow

void SetActive(const engine::ObjectHandle& h, bool active) {
  if (engine::SceneObject* o = h.get()) o->SetActive(active);
}

// A world coordinate held on the map's cell centres 0..62 (the screen centre may look past
// the ground, where the ray misses).
float OnMap(float v, int cells) {
  return std::clamp(v, 0.f, float((cells - 1) * DataManager::GridSize));
}

}  // namespace

void InputManager::Start() {
  Tur = Level = Index = -1;
  ResetPlacementCache();
  object().SetPosition(kParked);
  for (const auto* panel : {&DecisionPanel, &MoneyPanel, &PropPanel, &CancelDestroyIcon})
    SetActive(*panel, false);
  ShowInfoPanel(false);
  ShowBuildingInfoPanel(false);
  SetActive(buildPanel, false);
}

void InputManager::MakePreview() {
  engine::SceneObject& preview =
      engine().scene().Instantiate(*selectedVariant().prefab, object().position(), 0, &object());
  preview.layer = content::kRoadLayer;  // the preview's own picking layer
  PlaceObject = preview.handle();
}

void InputManager::SetIndex(int BinaTur, int BinaLevel) {
  if (BinaTur == kDestroyMode) {
    Tur = kDestroyMode;
    return;
  }
  const int price = structureManager->GetLevel(BinaTur, BinaLevel).cost;
  if (DataManager::PLAYER->Money < price) {
    if (A_M) A_M->PlayAudio(kRefusalSound);
    return;
  }
  Tur = BinaTur;
  Level = BinaLevel;
  SetActive(buildPanel, false);
  SetActive(buildPanelIcon, false);  // no second selection until this one ends
  SetActive(DestroyIcon, false);
  Index = BinaTur == 0 ? 0 : structureManager->GetBuilding(BinaTur, BinaLevel);
  const structure& variant = selectedVariant();
  engine().scene().Destroy(PlaceObject);
  MakePreview();

  // The cursor goes to the ground first: the markers are made where it stands.
  const GridPos3 v = Raycast(false);
  object().SetPosition({OnMap(float(v.x), DataManager::MapSizeX) + float(variant.Xsize / 2), 0,
                        OnMap(float(v.z), DataManager::MapSizeY) + float(variant.Zsize / 2)});
  SetActive(DecisionPanel, true);
  const engine::Vec3 cursor = object().position();
  const GridPos anchor = AnchorAtCursor();
  SetGrids(getSquares(variant, anchor.x, anchor.z));
  if (Tur != 0)
    PlaceObject->SetYaw(
        float(StructureManager::GetRotation(GridPos{int(cursor.x), int(cursor.z)})));
  SizeArrowFrame();
  ResetPlacementCache();
  const bool ok = checkAvaliable();
  PlaceArrowFrame(ok);
  ShowCoverageAtCursor();
  LiftPreviewUnlessFits(ok);
}

void InputManager::LiftPreviewUnlessFits(bool ok) {
  if (ok) return;
  if (engine::SceneObject* preview = PlaceObject.get()) {
    const engine::Vec3 p = preview->position();
    preview->SetPosition({p.x, 2, p.z});
  }
}

void InputManager::PlaceArrowFrame(bool ok) {
  engine::SceneObject* frame = arrowRect.get();
  if (!frame) return;
  const structure& variant = selectedVariant();
  const GridPos anchor = AnchorAtCursor();
  frame->SetPosition(
      {float(anchor.x + variant.Xsize - 1), ok ? 0.1f : 2.f, float(anchor.z + variant.Zsize - 1)});
}

void InputManager::SizeArrowFrame() {
  const structure& variant = selectedVariant();
  // Each arrow sits just outside the footprint's edge it points across (local +z forward).
  for (const auto& arrow : arrows)
    if (engine::SceneObject* a = arrow.get()) {
      const engine::Vec3 out = a->forward();
      a->SetLocalPosition({out.x * (float(variant.Xsize) + kArrowGap), 0,
                           out.z * (float(variant.Zsize) + kArrowGap)});
    }
}

void InputManager::ShowCoverageAtCursor() {
  if (Tur >= 5 && Tur <= 9)
    ShowBuildingInfoPanel(object().position(), 4 * selectedVariant().ResourceAmmount);
}

void InputManager::BuildClick() {
  if (!placing()) return;
  // Tested again: a cell under a still cursor may have changed since the last move.
  const bool fits = checkAvaliable();
  const int price = structureManager->GetLevel(Tur, Level).cost;
  Player& city = *DataManager::PLAYER;
  if (!fits || city.Money < price) {
    if (A_M) A_M->PlayAudio(kRefusalSound);
    return;
  }
  city.Money -= price;
  const engine::Vec3 cursor = object().position();
  const GridPos pos{int(cursor.x), int(cursor.z)};
  if (OrderUndo* undo = orderUndo.get()) undo->Remember(Tur == 0, pos, Tur, Level, price);
  CM->StartConstruction(Tur == 0, pos, Tur, Level, Index, nullptr);
  ResetPlacementCache();  // the order changed the cells the cache was keyed on
  if (Tur != 0) return CancelBuildClick();

  // Roads: move on one cell, away from the road beside the one just laid.
  const GridPos cell{pos.x / DataManager::GridSize, pos.z / DataManager::GridSize};
  engine::Vec3 next = cursor;
  const auto roads = DataManager::GetNeighboursOfTypeFor(cell, CellType::Road);
  if (!roads.empty() && roads.front().structure)
    next = cursor + (cursor - roads.front().structure->position());
  else
    next.x += cursor.x / DataManager::GridSize + 1 < DataManager::MapSizeX ? DataManager::GridSize
                                                                           : -DataManager::GridSize;
  next.x = std::max(next.x, 0.f);
  next.z = std::max(next.z, 0.f);
  object().SetPosition(next);
  const bool ok = checkAvaliable();
  PlaceArrowFrame(ok);
  LiftPreviewUnlessFits(ok);
}

void InputManager::CancelBuildClick() {
  engine().scene().Destroy(PlaceObject);
  PlaceObject = {};
  move = false;
  ResetPlacementCache();
  object().SetPosition(kParked);
  SetActive(DecisionPanel, false);
  Tur = Level = -1;
  ShowBuildPanel(true);
  ShowBuildingInfoPanel(false);
}

void InputManager::DestroyClick(bool status) {
  if (status) {
    ShowBuildPanel(false);
    SetIndex(kDestroyMode, -1);
  }
  SetActive(DestroyIcon, !status);
  SetActive(CancelDestroyIcon, status);
}

void InputManager::CancelDestroyClick() {
  lastStatus = false;
  Tur = -1;
}

void InputManager::InfoPanelDestroyClick() {
  CM->DestroyStructure(strx);
  // The panel would otherwise stay over an empty cell with a button for a building gone.
  ShowInfoPanel(false);
  ShowBuildingInfoPanel(false);
}

void InputManager::RemovePropClick() {
  const Props* prop = DataManager::GetProp(TouchedPos);
  if (!prop || !propsManager) return;
  const int cost = propsManager->PropTypes.at(std::size_t(prop->index)).CostOfRemoval;
  Player& city = *DataManager::PLAYER;
  if (city.Money < cost) {
    if (A_M) A_M->PlayAudio(kRefusalSound);
    return;
  }
  if (A_M) A_M->PlayAudio(kPropPanelSound);
  city.Money -= cost;
  CM->DestroyProp({TouchedPos.x, TouchedPos.z});
  ShowPropPanel(false);
}

void InputManager::ResetGame() { DataManager::ResetGame(engine()); }

void InputManager::ShowBuildPanel(bool status) {
  if (engine::SceneObject* menu = buildPanel.get()) {
    menu->SetActive(status);
    if (!status) {  // reopens on its first page
      for (engine::SceneObject* page : menu->children()) page->SetActive(false);
      if (!menu->children().empty()) menu->children().front()->SetActive(true);
    }
  }
  // Not while placing: a tap beside the preview closes the menu but must not offer a second
  // selection (or, through the menu, destroy mode) before this placement ends.
  SetActive(buildPanelIcon, !status && !placing());
  if (!status) return;
  DestroyClick(false);
  // The destroy banner is gone with the line above: a tap must not demolish any more.
  if (destroying()) CancelDestroyClick();
  ShowPropPanel(false);
  ShowMoneyPanel(false);
}

}  // namespace game
