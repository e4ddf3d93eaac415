// The build menu's widgets. The menu object's one child is its frame, so that closing the
// menu (which shows the menu's first child again) keeps the tabs; BuildPanelUI switches the
// pages inside the frame.
#include "ui/build_menu.h"

#include <functional>
#include <string>
#include <vector>

#include "city/structure_manager.h"
#include "content/control_icons.h"
#include "content/hud_icons.h"
#include "input/input_manager.h"
#include "input/panels/widget_kit.h"
#include "ui/build_panel_ui.h"

namespace game {

namespace {

using namespace widget_kit;
using engine::Handle;
using engine::SceneObject;
using engine::Text;

// Builds the Build button, the menu, its tabs and its cards, and connects them to a BuildPanelUI
// component. A table of pages drives the work: each page names the handle that receives its
// object, and each entry points at the label handles that AddCard fills in. The price and upkeep
// texts are created empty and written later by BuildPanelUI::Start. The label vectors must
// therefore have their final size before the entries are made, and the catalogue must be loaded
// before the cards are.
constexpr float kMenuWidth = 1248, kMenuHeight = 196, kPad = 8;
constexpr float kTabHeight = 48, kCardWidth = 196, kCardHeight = 124, kRoadWidth = 180;
const engine::Color kCardFace{0.16f, 0.22f, 0.33f, 1};
const engine::Color kUpkeep{1, 0.72f, 0.45f, 1};

// One card's description. price and upkeep are outputs that point into BuildPanelUI's fields:
// AddCard writes through price unconditionally, so it must be set, while upkeep may be null.
struct Entry {
  const char* name;
  int kind, level;
  Handle<Text>* price;
  Handle<Text>* upkeep;  // none: no upkeep
};

// One tab and its page. panel is an output too and receives the handle of the page object once
// that is created.
struct Page {
  const char* tab;
  content::HudIcon icon;
  engine::ObjectHandle* panel;
  std::vector<Entry> entries;
};

// Picks the handler a card's press calls. Kinds with several levels pass the level on; the default
// case passes only the kind, which is enough because its entries are all level 0. The returned
// function keeps the pointer, so the input component must outlive the cards.
std::function<void()> Select(InputManager* in, int kind, int level) {
  switch (kind) {
    case 0:
      return [in] { in->SelectRoad(); };
    case 1:
      return [in, level] { in->SelectHouse(level); };
    case 2:
      return [in, level] { in->SelectOffice(level); };
    case 5:
      return [in, level] { in->SelectFireStation(level); };
    case 6:
      return [in, level] { in->SelectPoliceStation(level); };
    case 7:
      return [in, level] { in->SelectHospital(level); };
    default:
      return [in, kind] { in->SelectGoverment(kind); };
  }
}

// What one building of the kind gives, from its first variant.
std::string Gives(const structure& v, int kind) {
  // The same figure reads differently by kind: 40 gives "Homes for 40" for kind 1 and "Serves 40
  // cells" for kind 5. Kinds 0 and 10 do not use it.
  const std::string n = std::to_string(v.ResourceAmmount);
  switch (kind) {
    case 0:
      return "Links buildings";
    case 1:
      return "Homes for " + n;
    case 2:
      return "Jobs for " + n;
    case 3:
      return "Power for " + n;
    case 4:
      return "Water for " + n;
    case 10:
      return "Opens the budget";
    default:
      return "Serves " + n + " cells";
  }
}

// Creates the text empty and returns its handle, so the caller can fill it at once or store it for
// BuildPanelUI to write later.
Handle<Text> CardText(engine::Engine& e, SceneObject& card, const char* name, float size, Vec2 at,
                      float width, engine::Color color = {1, 1, 1, 1}) {
  Text& t = AddText(e, card, name, "", size, {0, 1}, at, {width, 24}, engine::HAlign::Left);
  t.rect().pivot = {0, 1};
  t.color = color;
  return {t.object().handle(), &t};
}

// One entry: the button is the whole card.
void AddCard(engine::Engine& e, SceneObject& parent, InputManager* in, const StructureManager& sm,
             const Entry& entry, Vec2 at, float width) {
  // The button's own label stays empty because the card's texts are separate objects; the entry's
  // name only names the object here.
  engine::Button& card = AddButton(e, parent, entry.name, "", {0, 1}, at, {width, kCardHeight},
                                   Select(in, entry.kind, entry.level));
  // Makes the given point the card's top left corner, which the column arithmetic of the caller
  // relies on.
  card.object().GetComponent<engine::UiRect>()->pivot = {0, 1};
  card.color = kCardFace;
  card.cornerRadius = 10;
  auto& picture =
      Placed(e, "Picture", &card.object(), {0, 1}, {8, -8}, {52, 52}).AddComponent<engine::Image>();
  picture.rect().pivot = {0, 1};
  picture.sprite = content::BuildingPicture(entry.kind, entry.level);
  // Keeps the picture from taking the tap meant for the card beneath it.
  picture.raycastTarget = false;
  // The texts start after the picture, 8 + 52 + 8 = 68. That leaves 122 on a normal card and 106
  // on the narrower road card.
  const float textX = 68, textWidth = width - textX - 6;
  const Handle<Text> name = CardText(e, card.object(), "Name", 18, {textX, -8}, textWidth);
  name->bold = true;
  name->text = entry.name;
  *entry.price = CardText(e, card.object(), "Price", 20, {textX, -34}, textWidth);
  (*entry.price)->bold = true;
  // at() throws when the kind, the level or its first variant is missing. The page loop checks
  // with HasEntry first; the road card has no such check, so the catalogue must contain kind 0 at
  // level 0.
  const structure& variant = sm.StructureClasses.at(std::size_t(entry.kind))
                                 .Leveller.at(std::size_t(entry.level))
                                 .Binalar.at(0);
  // From here down the text lies below the picture, which ends at 60, so it may use the card's
  // full width.
  CardText(e, card.object(), "Gives", 16, {8, -66}, width - 16, kMuted)->text =
      Gives(variant, entry.kind);
  // A null upkeep means nobody writes the line later, so its fixed text is set right away.
  if (entry.upkeep)
    *entry.upkeep = CardText(e, card.object(), "Upkeep", 16, {8, -92}, width - 16, kUpkeep);
  else
    CardText(e, card.object(), "Upkeep", 16, {8, -92}, width - 16, kMuted)->text = "No upkeep";
}

}  // namespace

// The catalogue handle must be valid and filled, since it is dereferenced for the cards. The
// result refers to the component on the logic object, not to the menu.
Handle<BuildPanelUI> BuildBuildMenu(engine::Engine& e, InputManager& input,
                                    const Handle<StructureManager>& catalogue) {
  InputManager* in = &input;
  SceneObject& open = Placed(e, "BuildButton", nullptr, {0, 0}, {16, 16}, {150, 64});
  auto& button = open.AddComponent<engine::Button>();
  button.label = "Build";
  button.fontSize = 26;
  button.AddListener([in] { in->ShowBuildPanel(true); });
  input.buildPanelIcon = open.handle();

  // The component sits on an object of its own because the menu is deactivated when closed, and
  // BuildPanelUI::Update has work to do just then: it returns a closed menu to its first page.
  SceneObject& logic = e.scene().Create("BuildPanelUI");
  auto& ui = logic.AddComponent<BuildPanelUI>();
  ui.strManager = catalogue;

  SceneObject& menu =
      Placed(e, "BuildPanel", nullptr, {0.5f, 0}, {0, 12}, {kMenuWidth, kMenuHeight});
  AddPanelFace(menu);
  SceneObject& frame = e.scene().Create("Frame", &menu);
  frame.AddComponent<engine::UiRect>().Stretch();
  ui.menu = menu.handle();
  input.buildPanel = menu.handle();

  // The order must match BuildPanelUI's page constants, since a page's position here is the number
  // its tab passes to ShowPage. The entries wait until the label vectors below are sized.
  std::vector<Page> pages = {
      {"Houses", content::HudIcon::Home, &ui.HousesPanel, {}},
      {"Offices", content::HudIcon::Jobless, &ui.OfficesPanel, {}},
      {"Public", content::HudIcon::Bank, &ui.GovermentPanel, {}},
      {"Fire", content::HudIcon::Fire, &ui.FireStationsPanel, {}},
      {"Police", content::HudIcon::Police, &ui.PoliceStationsPanel, {}},
      {"Health", content::HudIcon::Health, &ui.HospitalPanel, {}},
  };
  // All vectors are sized before any element's address is taken. A later resize could move the
  // elements and leave the entries' pointers dangling.
  ui.HousePrices.resize(2);
  ui.OfficePrices.resize(2);
  ui.GovermentPrices.resize(8);
  ui.FireStationsPrices.resize(2);
  ui.PoliceStationsPrices.resize(2);
  ui.HospitalPrices.resize(2);
  pages[0].entries = {{"House", 1, 0, &ui.HousePrices[0], nullptr},
                      {"Apartments", 1, 1, &ui.HousePrices[1], nullptr}};
  pages[1].entries = {{"Workshop", 2, 0, &ui.OfficePrices[0], nullptr},
                      {"Factory", 2, 1, &ui.OfficePrices[1], nullptr}};
  // The slot is the kind minus 3, as BuildPanelUI reads it back: garbage is kind 9, so slot 6.
  // Slots 2 to 4 would be kinds 5 to 7, which have their own pages.
  pages[2].entries = {{"Power Plant", 3, 0, &ui.GovermentPrices[0], &ui.PowerD},
                      {"Water Works", 4, 0, &ui.GovermentPrices[1], &ui.WaterD},
                      {"Park", 8, 0, &ui.GovermentPrices[5], &ui.ForestD},
                      {"Garbage", 9, 0, &ui.GovermentPrices[6], &ui.GarbageD},
                      {"Parliament", 10, 0, &ui.GovermentPrices[7], &ui.BelediyeD}};
  pages[3].entries = {{"Fire Station", 5, 0, &ui.FireStationsPrices[0], &ui.Fire1D},
                      {"Fire HQ", 5, 1, &ui.FireStationsPrices[1], &ui.Fire2D}};
  pages[4].entries = {{"Police Station", 6, 0, &ui.PoliceStationsPrices[0], &ui.SecurityD},
                      {"Police HQ", 6, 1, &ui.PoliceStationsPrices[1], &ui.Security2D}};
  pages[5].entries = {{"Clinic", 7, 0, &ui.HospitalPrices[0], &ui.Hospital1D},
                      {"Hospital", 7, 1, &ui.HospitalPrices[1], &ui.Hospital2D}};

  const StructureManager& sm = *catalogue;
  // bodyTop is -(8 + 48 + 8) = -64. Cards 124 tall end at -188 and leave the same padding of 8 at
  // the foot of the 196 high menu.
  const float tabWidth = 150, bodyTop = -(kPad + kTabHeight + kPad);
  BuildPanelUI* pageSwitch = &ui;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p];
    engine::Button& tab =
        AddButton(e, frame, std::string(page.tab) + "Tab", page.tab, {0, 1},
                  {kPad + float(p) * (tabWidth + kPad), -kPad}, {tabWidth, kTabHeight},
                  [pageSwitch, p] { pageSwitch->ShowPage(int(p)); });
    tab.object().GetComponent<engine::UiRect>()->pivot = {0, 1};
    tab.icon = content::Icon(page.icon);
    tab.fontSize = 19;
    // Pushed in page order, because ShowPage highlights the tab whose index equals the page.
    ui.tabs.push_back({tab.object().handle(), &tab});

    SceneObject& panel = e.scene().Create(std::string(page.tab) + "Page", &frame);
    panel.AddComponent<engine::UiRect>().Stretch();
    *page.panel = panel.handle();
    // Leaves room for the road card: 8 + 180 + 16 = 204. The five public cards then end at 204 + 4
    // * 204 + 196 = 1216, within the width of 1248.
    float x = kPad + kRoadWidth + 2 * kPad;
    for (const Entry& entry : page.entries) {
      // A kind or level the catalogue lacks gets no card and no gap, as x does not advance. Its
      // label handles stay empty, and BuildPanelUI skips those.
      if (!HasEntry(sm.StructureClasses, entry.kind, entry.level)) continue;
      AddCard(e, panel, in, sm, entry, {x, bodyTop}, kCardWidth);
      x += kCardWidth + kPad;
    }
  }
  // The road, beside every page.
  AddCard(e, frame, in, sm, {"Road", 0, 0, &ui.roadPriceText, &ui.RoadD}, {kPad, bodyTop},
          kRoadWidth);
  engine::Button& close = AddButton(e, frame, "Close", "", {1, 1}, {-kPad, -kPad}, {64, kTabHeight},
                                    [in] { in->ShowBuildPanel(false); });
  close.icon = content::CancelIcon();
  close.color = {0.3f, 0.33f, 0.4f, 1};
  // The menu starts closed, with every page still active beneath it; ShowPage in
  // BuildPanelUI::Start narrows them to one.
  menu.SetActive(false);
  return {logic.handle(), &ui};
}

}  // namespace game
