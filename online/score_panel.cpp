// Authoring of the score board window: a light panel, so the black and green names read well.
#include "online/score_panel.h"

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/scene/object_template.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "online/hs_controller.h"

namespace game {

namespace {

using engine::Vec2;

// Builds the score board window from scene objects and hands its pieces to the HSController on the
// root object. The panel hangs under that root, and the title, status line, column heads, row list
// and buttons hang under the panel. Heads and row cells take their places from the same column
// boxes, so a changed column moves both. The controller is added first because the button
// listeners point to it, and its handles are filled in at the end, once the objects they name
// exist.
constexpr float kPanelWidth = 560;
constexpr float kPanelHeight = 640;
constexpr float kListWidth = 520;
constexpr float kListTop = 112;  // reference pixels from the panel's top edge
constexpr float kRowHeight = 36;
// The list is 12 * 36 = 432 high and so spans 112 to 544 from the panel's top. The paging buttons
// begin at 640 - 18 - 44 = 578, which leaves 34 pixels; one more row would run into them.
constexpr int kVisibleRows = 12;
constexpr engine::Color kInk{0.12f, 0.13f, 0.16f, 1};
constexpr engine::Color kMutedInk{0.38f, 0.4f, 0.45f, 1};
constexpr engine::Color kErrorInk{0.72f, 0.16f, 0.1f, 1};

// Column boxes inside a row, from its left edge: x, width.
constexpr Vec2 kRankColumn{8, 64};
// Columns are 8 pixels apart: rank ends at 8 + 64 = 72 and name starts at 80, name ends at 380 and
// score starts at 388. Score ends at 512, 8 short of the list's width.
constexpr Vec2 kNameColumn{80, 300};
constexpr Vec2 kScoreColumn{388, 124};

engine::UiRect& Place(engine::SceneObject& o, Vec2 anchor, Vec2 pivot, Vec2 position,
                      Vec2 size) {
  return o.AddComponent<engine::UiRect>().Anchor(anchor, pivot, position, size);
}

engine::Text& AddText(engine::SceneObject& o, std::string text, float size, engine::Color color,
                      engine::HAlign align) {
  auto& t = o.AddComponent<engine::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  t.align = align;
  t.richText = false;  // names come from other players; markup in them stays plain text
  t.shadow = false;    // dark text on a light panel
  return t;
}

// One cell of a row template, in a column box from the row's left edge.
void AddCellTemplate(engine::ObjectTemplate& row, const char* name, Vec2 column,
                     engine::HAlign align, bool bold) {
  row.Child(name)
      .Add<engine::UiRect>([column](engine::UiRect& r) {
        // The setup lambdas copy column, align and bold, so they stay valid if the template runs
        // them after this function has returned.
        r.Anchor({0, 0.5f}, {0, 0.5f}, {column.x, 0}, {column.y, kRowHeight});
      })
      .Add<engine::Text>([align, bold](engine::Text& t) {
        t.fontSize = 22;
        t.color = kInk;
        t.align = align;
        t.bold = bold;
        t.richText = false;
        t.shadow = false;
        t.enabled = false;  // the template row stays blank; copies enable their cells
      });
}

// The row: rank, name and score cells over a faint stripe; inactive until copied.
std::shared_ptr<engine::ObjectTemplate> MakeRowTemplate() {
  auto row = std::make_shared<engine::ObjectTemplate>("Score Row");
  row->active = false;
  row->Add<engine::UiRect>([](engine::UiRect& r) {
       r.Anchor({0.5f, 1}, {0.5f, 1}, {0, 0}, {kListWidth, kRowHeight});
     })
      .Add<engine::Image>([](engine::Image& stripe) {
        stripe.color = {0.2f, 0.25f, 0.35f, 0.05f};
        stripe.raycastTarget = false;
        stripe.cornerRadius = 4;
      });
  AddCellTemplate(*row, "Rank", kRankColumn, engine::HAlign::Right, false);
  AddCellTemplate(*row, "Name", kNameColumn, engine::HAlign::Left, true);
  AddCellTemplate(*row, "Score", kScoreColumn, engine::HAlign::Right, false);
  return row;
}

// The anchor serves as the pivot too, so position is the offset between matching corners of button
// and parent. Close, with {1, 1} and {-16, -16}, sits 16 pixels in from the panel's top right
// corner.
engine::Button& AddButton(engine::Engine& e, engine::SceneObject& parent, const char* name,
                          const char* label, Vec2 anchor, Vec2 position, Vec2 size) {
  engine::SceneObject& o = e.scene().Create(name, &parent);
  Place(o, anchor, anchor, position, size);
  auto& button = o.AddComponent<engine::Button>();
  button.label = label;
  button.fontSize = 20;
  return button;
}

void AddColumnHeads(engine::Engine& e, engine::SceneObject& panel) {
  engine::SceneObject& heads = e.scene().Create("Column Heads", &panel);
  // The heads take the one row height above the list: they start 112 - 36 = 76 below the panel's
  // top and end where the rows begin. Offsets from the top are negative because y grows upwards.
  Place(heads, {0.5f, 1}, {0.5f, 1}, {0, -(kListTop - kRowHeight)}, {kListWidth, kRowHeight});
  const struct {
    const char* text;
    Vec2 column;
    engine::HAlign align;
  } kHeads[] = {{"Rank", kRankColumn, engine::HAlign::Right},
                {"City", kNameColumn, engine::HAlign::Left},
                {"Population", kScoreColumn, engine::HAlign::Right}};
  for (const auto& head : kHeads) {
    engine::SceneObject& o = e.scene().Create(head.text, &heads);
    Place(o, {0, 0.5f}, {0, 0.5f}, {head.column.x, 0}, {head.column.y, kRowHeight});
    AddText(o, head.text, 18, kMutedInk, head.align);
  }
}

}  // namespace

HSController& BuildScoreBoard(engine::Engine& e, engine::SceneObject* parent) {
  engine::SceneObject& root = e.scene().Create("Score Board", parent);
  auto& board = root.AddComponent<HSController>();

  engine::SceneObject& panel = e.scene().Create("Score Panel", &root);
  Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight});
  auto& face = panel.AddComponent<engine::Panel>();
  face.background = {0.97f, 0.95f, 0.9f, 0.97f};
  face.border = {0, 0, 0, 0.25f};
  face.cornerRadius = 14;

  engine::SceneObject& title = e.scene().Create("Title", &panel);
  Place(title, {0, 1}, {0, 1}, {24, -16}, {360, 42});
  AddText(title, "Best cities", 32, kInk, engine::HAlign::Left).bold = true;
  engine::SceneObject& status = e.scene().Create("Status", &panel);
  // The line is 560 - 170 = 390 wide and ends at x = 414, while Close starts at 560 - 16 - 104 =
  // 440.
  Place(status, {0, 1}, {0, 1}, {24, -56}, {kPanelWidth - 170, 24});  // clear of Close
  AddText(status, "", 16, kErrorInk, engine::HAlign::Left);

  // The listeners keep this bare pointer, which relies on the buttons living under the
  // controller's own object. A button moved elsewhere in the scene would need a handle instead.
  HSController* controller = &board;
  AddButton(e, panel, "Close", "Close", {1, 1}, {-16, -16}, {104, 44})
      .AddListener([controller] { controller->Hide(); });
  AddColumnHeads(e, panel);

  engine::SceneObject& list = e.scene().Create("Rows", &panel);
  Place(list, {0.5f, 1}, {0.5f, 1}, {0, -kListTop},
                         {kListWidth, kRowHeight * kVisibleRows});
  auto rowTemplate = MakeRowTemplate();
  engine::SceneObject& templateRow = e.scene().Instantiate(*rowTemplate, &list);

  AddButton(e, panel, "Previous", "Previous", {0, 0}, {20, 18}, {132, 44})
      .AddListener([controller] { controller->Page(-1); });
  AddButton(e, panel, "Next", "Next", {1, 0}, {-20, 18}, {132, 44})
      .AddListener([controller] { controller->Page(+1); });
  engine::SceneObject& range = e.scene().Create("Range", &panel);
  Place(range, {0.5f, 0}, {0.5f, 0}, {0, 18}, {220, 44});
  AddText(range, "", 18, kMutedInk, engine::HAlign::Center);

  board.panelInstance = templateRow.handle();
  // The controller takes a share in the template because the local owner ends with this function,
  // and the other rows are still to be built from it.
  board.rowTemplate = rowTemplate;
  board.panel = panel.handle();
  board.list = list.GetHandle<engine::UiRect>();
  board.rangeLabel = range.GetHandle<engine::Text>();
  board.statusLine = status.GetHandle<engine::Text>();
  board.rowHeight = kRowHeight;
  board.visibleRows = kVisibleRows;
  // Only the window is switched off. The controller sits on the root above it, which is left as it
  // is, so hiding the board does not deactivate the controller.
  panel.SetActive(false);
  return board;
}

}  // namespace game
