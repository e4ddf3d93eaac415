// The budget panel's widgets.
#include "ui/budget_panel.h"

#include "content/control_icons.h"
#include "content/hud_icons.h"
#include "input/input_manager.h"
#include "input/panels/widget_kit.h"
#include "ui/history_chart.h"
#include "ui/money_panel_ui.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

using namespace widget_kit;
using content::HudIcon;
using engine::Handle;
using engine::SceneObject;
using engine::Text;

// Lays out the budget panel in three columns and hands its value texts to a MoneyPanelUI
// component. Label places one text, and Row combines an icon, a label and an empty value text
// whose handle it returns. The upkeep values go into the component's Texts by position, while the
// totals and income figures go into named fields. The finished panel is registered with the input
// component and left inactive.
constexpr float kWidth = 1120, kHeight = 412, kRow = 29, kColumn = 340, kFont = 19;
// The history charts: a third column right of the income; the panel stays clear of the
// walker and car switches at the right edge.
constexpr float kChartsLeft = 756, kChartsWidth = 336, kChartHeight = 102, kChartStep = 112;

// With the pivot at the top left, the given point is the text box's top left corner whatever the
// alignment, so left and right aligned texts share one set of coordinates.
Handle<Text> Label(engine::Engine& e, SceneObject& parent, const char* name,
                   const std::string& text, Vec2 at, float width, engine::HAlign align,
                   engine::Color color = {1, 1, 1, 1}) {
  Text& t = AddText(e, parent, name, text, kFont, {0, 1}, at, {width, kRow}, align);
  t.rect().pivot = {0, 1};
  t.color = color;
  return {t.object().handle(), &t};
}

// A row: an optional icon, its label, and the value at its right end.
Handle<Text> Row(engine::Engine& e, SceneObject& panel, const char* label, float x, float y,
                 const engine::SpritePtr& icon) {
  float textX = x;
  if (icon) {
    auto& image =
        Placed(e, "Icon", &panel, {0, 1}, {x, y - 3}, {22, 22}).AddComponent<engine::Image>();
    image.rect().pivot = {0, 1};
    image.sprite = icon;
    image.raycastTarget = false;
    // 22 for the icon and 8 of space; a row without an icon starts its label at x itself.
    textX += 30;
  }
  // The label stops where the value box begins, with or without an icon: 340 - 30 - 110 = 200 wide
  // from x + 30, or 230 wide from x.
  Label(e, panel, "Label", label, {textX, y}, kColumn - (textX - x) - 110, engine::HAlign::Left,
        kMuted);
  // The value's object is named after the row, while the label beside it is always called "Label",
  // so a search by the row's name finds the value.
  return Label(e, panel, label, "", {x + kColumn - 110, y}, 110, engine::HAlign::Right);
}

}  // namespace

Handle<MoneyPanelUI> BuildBudgetPanel(engine::Engine& e, InputManager& input,
                                      const UIManager& hud) {
  SceneObject& panel =
      Placed(e, "MoneyPanel", nullptr, {0.5f, 0.5f}, {-20, -30}, {kWidth, kHeight});
  AddPanelFace(panel).cornerRadius = 16;
  auto& ui = panel.AddComponent<MoneyPanelUI>();
  // Taken over once, here, so the HUD's slider must be set before the panel is built.
  ui.TaxSlider = hud.VergiSlider;

  AddText(e, panel, "Title", "Budget", 30, {0, 1}, {24, -14}, {300, 40}, engine::HAlign::Left)
      .bold = true;
  Text& slider = AddText(e, panel, "SliderText", "", 22, {0.5f, 1}, {0, -16}, {240, 36});
  slider.color = {0.98f, 0.78f, 0.25f, 1};
  ui.SliderText = {slider.object().handle(), &slider};
  // The close button keeps this pointer, so the input component must outlive the panel.
  InputManager* in = &input;
  engine::Button& close = AddButton(e, panel, "Close", "", {1, 1}, {-12, -12}, {64, 48},
                                    [in] { in->ShowMoneyPanel(false); });
  close.icon = content::CancelIcon();
  close.color = {0.3f, 0.33f, 0.4f, 1};

  // The columns are placed from the charts backwards: right is 756 - 28 - 340 = 388. The upkeep
  // column ends at 28 + 340 = 368, which leaves 20 between the two.
  const float left = 28, right = kChartsLeft - 28 - kColumn, top = -100;
  Label(e, panel, "UpkeepTitle", "Upkeep", {left, top + kRow + 4}, kColumn, engine::HAlign::Left)
      ->bold = true;
  struct Line {
    const char* label;
    engine::SpritePtr icon;
  };
  // The order matters beyond the layout: it decides each value's index in ui.Texts, from 0 for
  // roads to 8 for the parliament. Moving or inserting a line changes which text an index means.
  const Line lines[] = {
      {"Roads", content::BuildingPicture(0, 0)},    {"Power", content::Icon(HudIcon::Power)},
      {"Water", content::Icon(HudIcon::Water)},     {"Fire stations", content::Icon(HudIcon::Fire)},
      {"Police", content::Icon(HudIcon::Police)},   {"Hospitals", content::Icon(HudIcon::Health)},
      {"Parks", content::BuildingPicture(8, 0)},    {"Garbage", content::BuildingPicture(9, 0)},
      {"Parliament", content::Icon(HudIcon::Bank)},
  };
  float y = top;
  for (const Line& line : lines) {
    ui.Texts.push_back(Row(e, panel, line.label, left, y, line.icon));
    y -= kRow;
  }
  // Nine rows bring y to -100 - 9 * 29 = -361. The total sits 6 lower at -367 and ends at -396,
  // inside the panel's 412.
  ui.TotalExpense = Row(e, panel, "Total upkeep", left, y - 6, content::Icon(HudIcon::Money));
  ui.TotalExpense->bold = true;

  Label(e, panel, "IncomeTitle", "Income", {right, top + kRow + 4}, kColumn, engine::HAlign::Left)
      ->bold = true;
  // Back to the top, so the first income row lines up with the first upkeep row.
  y = top;
  ui.TotalIncome = Row(e, panel, "Tax base", right, y, content::Icon(HudIcon::People));
  y -= kRow;
  ui.UnempText = Row(e, panel, "Unemployment", right, y, content::Icon(HudIcon::Jobless));
  y -= kRow;
  ui.UnempEffect = Row(e, panel, "Lost to unemployment", right, y, nullptr);
  y -= kRow;
  ui.Vergi = Row(e, panel, "Tax rate", right, y, content::Icon(HudIcon::Money));
  y -= kRow;
  ui.VergiKayip = Row(e, panel, "Left to the citizens", right, y, nullptr);
  y -= kRow;
  ui.Happy = Row(e, panel, "Happiness", right, y, content::Face(5));
  y -= kRow;
  ui.Income = Row(e, panel, "Tax income", right, y, content::Icon(HudIcon::Money));
  ui.Income->color = {0.45f, 0.9f, 0.5f, 1};
  // The extra 14 sets the balance apart from the sum above it: tax income is at -274, the balance
  // at -317.
  y -= kRow + 14;
  ui.Final = Row(e, panel, "Balance", right, y, nullptr);
  ui.Final->bold = true;
  ui.Final->fontSize = 24;

  struct Chart {
    const char* title;
    HistorySeries series;
    engine::Color color;
  };
  const Chart charts[] = {
      {"Population", HistorySeries::Population, {0.45f, 0.72f, 1, 1}},
      {"Money", HistorySeries::Money, {0.98f, 0.78f, 0.25f, 1}},
      {"Happiness", HistorySeries::Happiness, {0.55f, 0.9f, 0.55f, 1}},
  };
  // Level with the column titles at -67. Steps of 112 for charts 102 tall leave 10 between them,
  // and the third ends at -393, still inside the panel.
  y = top + kRow + 4;
  for (const Chart& c : charts) {
    BuildHistoryChart(e, panel, c.title, c.series, c.color, {kChartsLeft, y},
                      {kChartsWidth, kChartHeight});
    y -= kChartStep;
  }

  // This handle is how the input component reaches the panel, which stays hidden until something
  // activates it.
  input.MoneyPanel = panel.handle();
  panel.SetActive(false);
  return {panel.handle(), &ui};
}

}  // namespace game
