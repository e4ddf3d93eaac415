// The build menu's prices, upkeep lines and pages.
#include "ui/build_panel_ui.h"

#include <string>

#include "city/data_manager.h"
#include "city/structure_manager.h"
#include "engine/scene/scene_object.h"
#include "sim/resource_manager.h"
#include "ui/number_texts.h"

namespace game {

namespace {

using Labels = std::vector<engine::Handle<engine::Text>>;

// Writes the build menu's prices and upkeep once in Start, then recolours prices in Update against
// the player's money. Both the price texts and the colours take their figure from Cost, so the
// number shown is the number compared; Cost throws when the kind or level is not in the catalogue.
// Upkeep comes from ResourceManager's Expenses table instead. Labels are optional throughout: an
// empty handle is skipped before its figure is looked up. ShowPage keeps page_, the page objects
// and the tab colours in step.
int Cost(const StructureManager& catalogue, int kind, int level) {
  return catalogue.StructureClasses.at(std::size_t(kind)).Leveller.at(std::size_t(level)).cost;
}

// Slot i stands for kind i + 3, so slots 2 to 4 would be kinds 5 to 7, which are priced through
// their own vectors.
bool GovermentSlotWritten(std::size_t slot) { return slot < 2 || slot > 4; }

// The position in the vector is the level, so the labels must be stored in level order. A cost of
// 250 becomes "250$".
void WritePrices(const StructureManager& catalogue, const Labels& labels, int kind) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i]) labels[i]->text = std::to_string(Cost(catalogue, kind, int(i))) + "$";
}

// Looks the expense up only when there is a label to fill; both at() calls throw for a kind or
// level outside the table.
void WriteUpkeep(const engine::Handle<engine::Text>& text, int kind, int level) {
  if (text)
    text->text =
        "-" +
        ShortestFloat(ResourceManager::Expenses.at(std::size_t(kind)).at(std::size_t(level))) +
        "$/daily";
}

// An object that no longer exists counts as inactive.
bool ActiveSelf(const engine::ObjectHandle& h) {
  const engine::SceneObject* o = h.get();
  return o && o->activeSelf();
}

}  // namespace

// The vectors must have their final size by now, since the lengths are copied once. Without a
// catalogue the prices stay unwritten, but the upkeep lines are still filled because they do not
// depend on it.
void BuildPanelUI::Start() {
  HouseLength = int(HousePrices.size());
  OfficeLength = int(OfficePrices.size());
  GovLength = int(GovermentPrices.size());
  FireStationsLength = int(FireStationsPrices.size());
  PoliceStationsLength = int(PoliceStationsPrices.size());
  HospitalLength = int(HospitalPrices.size());
  if (const StructureManager* catalogue = strManager.get()) {
    WritePrices(*catalogue, HousePrices, 1);
    WritePrices(*catalogue, OfficePrices, 2);
    for (std::size_t i = 0; i < GovermentPrices.size(); ++i)
      if (GovermentSlotWritten(i) && GovermentPrices[i])
        GovermentPrices[i]->text = std::to_string(Cost(*catalogue, int(i) + 3, 0)) + "$";
    WritePrices(*catalogue, FireStationsPrices, 5);
    WritePrices(*catalogue, PoliceStationsPrices, 6);
    WritePrices(*catalogue, HospitalPrices, 7);
    if (roadPriceText) roadPriceText->text = std::to_string(Cost(*catalogue, 0, 0)) + "$";
  }
  WriteUpkeep(RoadD, 0, 0);
  WriteUpkeep(PowerD, 3, 0);
  WriteUpkeep(WaterD, 4, 0);
  WriteUpkeep(SecurityD, 6, 0);
  WriteUpkeep(Security2D, 6, 1);
  WriteUpkeep(ForestD, 8, 0);
  WriteUpkeep(GarbageD, 9, 0);
  WriteUpkeep(BelediyeD, 10, 0);
  WriteUpkeep(Fire1D, 5, 0);
  WriteUpkeep(Fire2D, 5, 1);
  WriteUpkeep(Hospital1D, 7, 0);
  WriteUpkeep(Hospital2D, 7, 1);
  // Applies the stored page to the objects and tabs, so a page chosen before the start is kept.
  ShowPage(page_);
}

void BuildPanelUI::Colour(const engine::Handle<engine::Text>& label, int kind, int level) const {
  if (!label || !strManager || !DataManager::PLAYER) return;
  // Having exactly the price is enough: at a cost of 100, a balance of 100 gets affordable and 99
  // gets tooDear.
  label->color = DataManager::PLAYER->Money < Cost(*strManager, kind, level) ? tooDear : affordable;
}

void BuildPanelUI::Update() {
  // Done before the colouring so that the tests below see the page now in force. Comparing page_
  // avoids switching again on every frame the menu is closed.
  if (!ActiveSelf(menu) && page_ != kHousesPage) ShowPage(kHousesPage);
  for (std::size_t i = 0; i < HousePrices.size(); ++i) Colour(HousePrices[i], 1, int(i));
  for (std::size_t i = 0; i < OfficePrices.size(); ++i) Colour(OfficePrices[i], 2, int(i));
  if (ActiveSelf(GovermentPanel)) {
    if (!PoliceStationsPrices.empty()) Colour(PoliceStationsPrices[0], 6, 0);
    for (std::size_t i = 0; i < GovermentPrices.size(); ++i)
      if (GovermentSlotWritten(i)) Colour(GovermentPrices[i], int(i) + 3, 0);
  } else if (ActiveSelf(FireStationsPanel)) {
    for (std::size_t i = 0; i < FireStationsPrices.size(); ++i)
      Colour(FireStationsPrices[i], 5, int(i));
  } else if (ActiveSelf(HospitalPanel)) {
    for (std::size_t i = 0; i < HospitalPrices.size(); ++i) Colour(HospitalPrices[i], 7, int(i));
  } else {
    Colour(roadPriceText, 0, 0);
    // The police page has no group of its own above; its prices would never turn red.
    if (ActiveSelf(PoliceStationsPanel))
      for (std::size_t i = 0; i < PoliceStationsPrices.size(); ++i)
        Colour(PoliceStationsPrices[i], 6, int(i));
  }
}

// The order must follow the page constants and the tabs, as ShowPage compares positions in this
// list with the page number.
std::vector<engine::ObjectHandle> BuildPanelUI::pages() const {
  return {HousesPanel,       OfficesPanel,        GovermentPanel,
          FireStationsPanel, PoliceStationsPanel, HospitalPanel};
}

void BuildPanelUI::ShowPage(int page) {
  // A number out of range changes nothing, and the current page stays.
  if (page < 0 || page >= kPageCount) return;
  page_ = page;
  const auto all = pages();
  // Sets every page rather than just the old and the new one, so the result does not depend on
  // which were active before.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (engine::SceneObject* o = all[i].get()) o->SetActive(int(i) == page);
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i])
      tabs[i]->color = int(i) == page ? engine::Color{0.25f, 0.5f, 0.9f, 1}
                                      : engine::Color{0.18f, 0.21f, 0.28f, 1};
}

}  // namespace game
