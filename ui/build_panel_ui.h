// The build menu's figures: each entry's price from the catalogue, written once when the
// scene starts and coloured every frame (green when the city can pay, red when not), and the
// upkeep lines of the public buildings. Also switches the menu's pages.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class StructureManager;
class InputManager;

class BuildPanelUI : public engine::Component {
 public:
  // Pages, in tab order.
  static constexpr int kHousesPage = 0, kOfficesPage = 1, kGovermentPage = 2, kFirePage = 3,
                       kPolicePage = 4, kHospitalPage = 5, kPageCount = 6;

  engine::ObjectHandle HousesPanel, OfficesPanel, GovermentPanel, FireStationsPanel,
      PoliceStationsPanel, HospitalPanel;
  // Price labels in entry order: [i] is level i of the page's kind; on the government page
  // slot i is kind i + 3 at level 0, and slots 2 to 4 (the services with pages of their
  // own) stay empty.
  std::vector<engine::Handle<engine::Text>> HousePrices, OfficePrices, GovermentPrices,
      FireStationsPrices, PoliceStationsPrices, HospitalPrices;
  engine::Handle<engine::Text> roadPriceText;
  int HouseLength = 0, OfficeLength = 0, GovLength = 0, FireStationsLength = 0,
      PoliceStationsLength = 0, HospitalLength = 0;
  engine::Handle<StructureManager> strManager;
  // Upkeep per five-second tick, "-20$/daily"; Security2D is the police headquarters'.
  engine::Handle<engine::Text> RoadD, PowerD, WaterD, SecurityD, Security2D, ForestD, GarbageD,
      BelediyeD, Fire1D, Fire2D, Hospital1D, Hospital2D;

  engine::ObjectHandle menu;                         // the build menu (InputManager's buildPanel)
  std::vector<engine::Handle<engine::Button>> tabs;  // one per page
  engine::Color affordable{0, 1, 0, 1}, tooDear{1, 0, 0, 1};

  void Start() override;   // counts, prices and upkeep lines
  void Update() override;  // price colours; a closed menu goes back to its first page

  void ShowPage(int page);  // 0 .. kPageCount - 1
  int page() const { return page_; }
  // The page objects in tab order.
  std::vector<engine::ObjectHandle> pages() const;

 private:
  void Colour(const engine::Handle<engine::Text>& label, int kind, int level) const;
  int page_ = kHousesPage;
};

}  // namespace game
