// The build menu: one page of buttons along the bottom of the screen, each calling the
// input component's select handler of its kind and level.
#include "ui/build_menu.h"

#include <functional>
#include <string>
#include <vector>

#include "content/control_icons.h"
#include "engine/platform/number_format.h"
#include "input/input_manager.h"
#include "input/panels/widget_kit.h"

namespace game {

namespace {

using namespace widget_kit;

struct Entry {
  const char* name;
  int kind, level;
};

// In the order a town grows: roads and homes first, the parliament last.
constexpr Entry kEntries[] = {
    {"Road", 0, 0},     {"House", 1, 0},          {"Apartments", 1, 1},  {"Workshop", 2, 0},
    {"Factory", 2, 1},  {"Power Plant", 3, 0},    {"Water Works", 4, 0}, {"Fire Station", 5, 0},
    {"Fire HQ", 5, 1},  {"Police Station", 6, 0}, {"Police HQ", 6, 1},   {"Clinic", 7, 0},
    {"Hospital", 7, 1}, {"Park", 8, 0},           {"Garbage", 9, 0},     {"Parliament", 10, 0},
};

constexpr int kColumns = 8;
constexpr float kButtonWidth = 146, kButtonHeight = 66, kGap = 8;
constexpr float kTitleHeight = 38;

std::function<void()> Select(InputManager* in, const Entry& entry) {
  const int kind = entry.kind, level = entry.level;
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

}  // namespace

void BuildBuildMenu(engine::Engine& e, InputManager& input, const Catalogue& catalogue) {
  InputManager* in = &input;
  engine::SceneObject& open = Placed(e, "BuildButton", nullptr, {0, 0}, {16, 16}, {150, 64});
  auto& button = open.AddComponent<engine::Button>();
  button.label = "Build";
  button.fontSize = 26;
  button.AddListener([in] { in->ShowBuildPanel(true); });
  input.buildPanelIcon = open.handle();

  const float width = kColumns * (kButtonWidth + kGap) + kGap;
  const float height = 2 * (kButtonHeight + kGap) + kGap + kTitleHeight;
  engine::SceneObject& menu = Placed(e, "BuildPanel", nullptr, {0.5f, 0}, {0, 12}, {width, height});
  AddPanelFace(menu);
  engine::SceneObject& page = e.scene().Create("Page1", &menu);
  page.AddComponent<engine::UiRect>().Stretch();
  AddText(e, page, "Title", "Build", 24, {0, 1}, {16, -4}, {300, 32}, engine::HAlign::Left).bold =
      true;
  engine::Button& close = AddButton(e, page, "Close", "", {1, 1}, {-8, -4}, {56, 32},
                                    [in] { in->ShowBuildPanel(false); });
  close.icon = content::CancelIcon();
  close.color = {0.3f, 0.33f, 0.4f, 1};

  int slot = 0;
  for (const Entry& entry : kEntries) {
    if (!HasEntry(catalogue, entry.kind, entry.level)) continue;
    const int column = slot % kColumns, row = slot / kColumns;
    ++slot;
    const Vec2 at{kGap + float(column) * (kButtonWidth + kGap),
                  -(kTitleHeight + float(row) * (kButtonHeight + kGap))};
    engine::Button& b = AddButton(e, page, entry.name, "", {0, 1}, at,
                                  {kButtonWidth, kButtonHeight}, Select(in, entry));
    b.object().GetComponent<engine::UiRect>()->pivot = {0, 1};
    b.color = {0.2f, 0.3f, 0.45f, 1};
    AddText(e, b.object(), "Name", entry.name, 20, {0.5f, 1}, {0, -5}, {kButtonWidth - 8, 28});
    const int cost = catalogue[std::size_t(entry.kind)].Leveller[std::size_t(entry.level)].cost;
    AddText(e, b.object(), "Price", engine::FormatWhole(cost) + "$", 20, {0.5f, 0}, {0, 5},
            {kButtonWidth - 8, 28})
        .color = {0.6f, 0.95f, 0.6f, 1};
  }
  input.buildPanel = menu.handle();
}

}  // namespace game
