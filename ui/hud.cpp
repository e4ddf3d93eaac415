// The HUD's widgets.
#include "ui/hud.h"

#include <vector>

#include "content/hud_icons.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "input/input_manager.h"
#include "input/panels/widget_kit.h"
#include "ui/build_panel_ui.h"
#include "ui/tax_slider.h"
#include "ui/ui_manager.h"

namespace game {

namespace {

using namespace widget_kit;
using content::HudIcon;
using engine::Handle;
using engine::SceneObject;
using engine::Text;

// Builds the HUD's object tree and writes handles to its changing parts into UIManager's fields;
// the figure texts start empty. BuildHud makes the root, has BuildBar fill the top bar from a
// table of chips, then adds the name, the bank button, the tax slider and the switches below it.
// The button callbacks keep raw pointers to UIManager and InputManager, so both must outlive the
// buttons.
constexpr float kBarWidth = 1248, kBarHeight = 52, kChipHeight = 44, kChipGap = 3;
constexpr float kIconSize = 28, kFontSize = 18;

// The HUD's rounded faces are images, not panels: the HUD is always there, and `dump` lists
// only the panels the player opened.
engine::Image& AddFace(SceneObject& o) {
  // The face keeps the image's default handling of presses, which the bar relies on; the tax
  // slider's face has it turned off by BuildHud.
  auto& face = o.AddComponent<engine::Image>();
  face.color = kPanelFace;
  face.cornerRadius = 12;
  return face;
}

engine::Image& AddIcon(engine::Engine& e, SceneObject& parent, const engine::SpritePtr& sprite) {
  // Set 6 in from the parent's left side; callers then put the pivot on the icon's left edge, so
  // the 6 is the visible margin.
  auto& image = Placed(e, "Icon", &parent, {0, 0.5f}, {6, 0}, {kIconSize, kIconSize})
                    .AddComponent<engine::Image>();
  image.sprite = sprite;
  // Icons take no presses themselves, leaving them to the face behind.
  image.raycastTarget = false;
  return image;
}

Handle<Text> ChipText(engine::Engine& e, SceneObject& chip, const char* name, float x,
                      float width) {
  Text& t = AddText(e, chip, name, "", kFontSize, {0, 0.5f}, {x, 0}, {width, kChipHeight},
                    engine::HAlign::Left);
  t.bold = true;
  return {t.object().handle(), &t};
}

// One figure of the bar: an icon and one or two texts.
struct Chip {
  const char* name;
  float width;
  engine::SpritePtr icon;
  // Points at the UIManager field to fill, because the table is written before the texts exist.
  Handle<Text>* first;
  Handle<Text>* second = nullptr;          // the change beside the figure
  float firstWidth = 0;                    // 0: the rest of the chip
  Handle<engine::Image>* image = nullptr;  // the icon, when the HUD changes it
};

void BuildBar(engine::Engine& e, SceneObject& root, UIManager& ui) {
  SceneObject& bar = Placed(e, "HudBar", &root, {0.5f, 1}, {0, -8}, {kBarWidth, kBarHeight});
  AddFace(bar);  // a press on the bar is not a tap on the map
  using content::Icon;
  // Nothing checks that the chips fit, so add up the widths after a change: 8 at the left, 1206 of
  // chips and 9 gaps of 3 end at 1241 of the bar's 1248.
  const std::vector<Chip> chips = {
      {"PopulationChip", 160, Icon(HudIcon::People), &ui.PopulationText, &ui.PopulationIncome, 64},
      {"MoneyChip", 214, Icon(HudIcon::Money), &ui.Money, &ui.MoneyIncome, 100},
      {"HomeChip", 104, Icon(HudIcon::Home), &ui.Home},
      {"PowerChip", 104, Icon(HudIcon::Power), &ui.Power},
      {"WaterChip", 104, Icon(HudIcon::Water), &ui.Water},
      {"JoblessChip", 104, Icon(HudIcon::Jobless), &ui.issizOrani},
      {"HealthChip", 104, Icon(HudIcon::Health), &ui.Health},
      {"FireChip", 104, Icon(HudIcon::Fire), &ui.Fire},
      {"PoliceChip", 104, Icon(HudIcon::Police), &ui.Police},
      {"HappyChip", 104, content::Face(content::kFaceCount - 1), &ui.happyText, nullptr, 0,
       &ui.emoji},
  };
  float x = 8;
  for (const Chip& c : chips) {
    SceneObject& chip = Placed(e, c.name, &bar, {0, 0.5f}, {x, 2}, {c.width, kChipHeight});
    // Makes x the chip's left edge, which the running sum at the loop's end depends on.
    chip.GetComponent<engine::UiRect>()->pivot = {0, 0.5f};
    engine::Image& icon = AddIcon(e, chip, c.icon);
    icon.rect().pivot = {0, 0.5f};
    // The HappyChip entry alone asks for this, so that its face can be swapped later.
    if (c.image) *c.image = {icon.object().handle(), &icon};
    // Text begins at 6 + 28 + 5 = 39. A 104 chip leaves 65 for its figure; the money chip gives
    // 100 to the figure and 214 - 39 - 100 = 75 to the change.
    const float textX = 6 + kIconSize + 5;
    const float firstWidth = c.firstWidth > 0 ? c.firstWidth : c.width - textX;
    *c.first = ChipText(e, chip, "Figure", textX, firstWidth);
    (*c.first)->rect().pivot = {0, 0.5f};
    if (c.second) {
      *c.second = ChipText(e, chip, "Change", textX + firstWidth, c.width - textX - firstWidth);
      (*c.second)->rect().pivot = {0, 0.5f};
      (*c.second)->fontSize = kFontSize - 2;
    }
    x += c.width + kChipGap;
  }
  // Appended in order, so emojis[i] is Face(i) as long as the list was empty before; building
  // twice into one UIManager would double it.
  for (int i = 0; i < content::kFaceCount; ++i) ui.emojis.push_back(content::Face(i));

  // The day's progress: a thin track along the bar's foot.
  SceneObject& track = Placed(e, "DayTrack", &bar, {0.5f, 0}, {0, 3}, {kBarWidth - 24, 5});
  auto& back = track.AddComponent<engine::Image>();
  back.color = {1, 1, 1, 0.12f};
  back.cornerRadius = 2;
  back.raycastTarget = false;
  // As large as the track, so fillAmount from 0 to 1 covers it from end to end.
  SceneObject& fill = Placed(e, "ElectionFill", &track, {0.5f, 0.5f}, {0, 0}, {kBarWidth - 24, 5});
  auto& day = fill.AddComponent<engine::Image>();
  day.color = {0.98f, 0.78f, 0.25f, 1};
  day.fillMethod = engine::FillMethod::Horizontal;
  day.fillAmount = 0;
  day.cornerRadius = 2;
  day.raycastTarget = false;
  ui.ElectionFill = {fill.handle(), &day};
}

// A square icon button under the bar; `at` from the corner given by `anchor`.
engine::Button& IconButton(engine::Engine& e, SceneObject& root, const char* name, Vec2 anchor,
                           Vec2 at, const engine::SpritePtr& icon, std::function<void()> onClick) {
  engine::Button& b = AddButton(e, root, name, "", anchor, at, {64, 64}, std::move(onClick));
  b.icon = icon;
  b.cornerRadius = 12;
  return b;
}

}  // namespace

engine::ObjectHandle BuildHud(engine::Engine& e, UIManager& ui, InputManager& input,
                              const Handle<BuildPanelUI>& menu) {
  SceneObject& root = e.scene().Create("Hud");
  // Covers the whole screen, so the anchors of the widgets below mean the screen's corners and
  // edges.
  root.AddComponent<engine::UiRect>().Stretch();
  BuildBar(e, root, ui);

  SceneObject& name = Placed(e, "UsernameChip", &root, {0, 1}, {262, -kHudRowTop}, {170, 64});
  AddFace(name);
  AddIcon(e, name, content::Icon(HudIcon::People)).rect().pivot = {0, 0.5f};
  Text& username =
      AddText(e, name, "UsernameText", "", 16, {0, 0.5f}, {40, 0}, {126, 56}, engine::HAlign::Left);
  username.rect().pivot = {0, 0.5f};
  ui.UsernameText = {username.object().handle(), &username};

  // The callback runs long after this call returns, so it holds a plain pointer and its own copy
  // of the menu handle, which is tested at each press.
  InputManager* in = &input;
  engine::Button& bank = IconButton(e, root, "BuildBankIcon", {0, 1}, {440, -kHudRowTop},
                                    content::Icon(HudIcon::BuildBank), [in, menu] {
                                      if (in->placing()) return;  // the Build button is hidden too
                                      // Without a live menu the panel still opens, but no page is
                                      // chosen.
                                      in->ShowBuildPanel(true);
                                      if (menu) menu->ShowPage(BuildPanelUI::kGovermentPage);
                                    });
  bank.color = {0.72f, 0.56f, 0.16f, 1};
  ui.buildBankIcon = bank.object().handle();

  SceneObject& tax = BuildTaxSlider(e, ui);
  // Under the root the slider is hidden together with the HUD. Its position is set after this, as
  // it counts from the new parent.
  tax.SetParent(&root);
  tax.GetComponent<engine::UiRect>()->anchoredPosition = {0, -kHudRowTop};
  AddFace(tax).raycastTarget = false;

  UIManager* hud = &ui;
  // The switches stand at the right edge under the Scores button, clear of the panels that
  // open over the map.
  engine::Button& walkers =
      IconButton(e, root, "WalkerSwitch", {1, 1}, {-16, -kHudRowTop - 72},
                 content::Icon(HudIcon::Walker), [hud] { hud->SetPedestrians(); });
  // Each step of 72 is a 64 button and a gap of 8: the switches start 140 and 212 below the
  // screen's top.
  engine::Button& cars = IconButton(e, root, "CarSwitch", {1, 1}, {-16, -kHudRowTop - 144},
                                    content::Icon(HudIcon::Car), [hud] { hud->SetCars(); });
  ui.pedestrianButton = {walkers.object().handle(), &walkers};
  ui.carButton = {cars.object().handle(), &cars};
  return root.handle();
}

}  // namespace game
