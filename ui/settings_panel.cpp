// The settings panel: its rows, and the handlers that store and apply each setting.
#include "ui/settings_panel.h"

#include <cmath>
#include <string>

#include "audio/volume_settings.h"
#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/platform/number_format.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "ui/panel_kit.h"
#include "ui/setting_switches.h"

namespace game {

namespace {

namespace style = content::ui_style;
using engine::Vec2;
using panel_kit::Spot;

// Builds the settings panel and ties its controls to the settings. A listener calls a setter,
// which writes the store, applies the value where something must change at once, and calls
// Refresh; Refresh then copies the current state back onto the widgets. It also runs on each
// Update while the panel is shown, so a change made elsewhere appears as well. Widgets are reached
// through handles that are tested before use, and the fixed rows and the grid of switches share
// the same row arithmetic.
constexpr Vec2 kPanelSize{860, 680};
constexpr float kFirstRowY = -108;  // row centres from the panel's top edge
constexpr float kRowStep = 62;
constexpr float kLabelWidth = 250;
constexpr float kControlX = 290;  // from the panel's left edge
// Must equal the number of fixed rows: music, effects, visual effects, fullscreen and text size
// take rows 0 to 4.
constexpr int kSwitchFirstRow = 5;  // the switches fill two columns from this row on
constexpr float kSwitchColumn = 412;

constexpr TextSize kSizes[] = {TextSize::Small, TextSize::Normal, TextSize::Large};
// Runs parallel to kSizes and to textSizeButtons: index i means the same size in all three.
constexpr const char* kSizeLabels[] = {"Small", "Normal", "Large"};

constexpr float kSameVolume = 1e-4f;  // the stored text keeps six decimals

// Rounds to a whole percent and puts the sign first: 0.456 becomes 45.6, then 46, then "%46".
std::string Percent(float v) { return "%" + engine::FormatWhole(std::lround(v * 100)); }

// Measured downwards from the panel's top left corner, hence the negative y: row 2 is centred at
// -108 - 2 * 62 = -232.
Spot RowLabel(int row) {
  return {
      {0, 1}, {0, 0.5f}, {style::kPanelPadding, kFirstRowY - row * kRowStep}, {kLabelWidth, 56}};
}
Spot RowControl(int row, float x, Vec2 size) {
  return {{0, 1}, {0, 0.5f}, {kControlX + x, kFirstRowY - row * kRowStep}, size};
}
// Two switches share a row: switch 3 lands in row 5 + 3 / 2 = 6 and, being odd, in the right
// column, 412 further along.
int SwitchRow(std::size_t i) { return kSwitchFirstRow + int(i / 2); }
float SwitchX(std::size_t i) { return float(i % 2) * kSwitchColumn; }

template <class T>
engine::Handle<T> HandleOf(T& component) {
  // The word template is needed because the type of component.object() depends on T; without it
  // the < would parse as a comparison.
  return component.object().template GetHandle<T>();
}

void ShowSwitch(engine::Button* b, bool on) {
  if (!b) return;
  b->label = on ? "On" : "Off";
  b->color = on ? style::kChosen : style::kNeutral;
}

}  // namespace

void SettingsPanel::Open() {
  // Done before the window appears, so it never opens on outdated values.
  Refresh();
  if (auto* w = window.get()) w->SetActive(true);
}

void SettingsPanel::Close() {
  if (auto* w = window.get()) w->SetActive(false);
}

void SettingsPanel::Toggle() { shown() ? Close() : Open(); }

bool SettingsPanel::shown() const {
  const auto* w = window.get();
  return w && w->activeSelf();
}

// Showing the stored value moves the slider too: that echo is not written back.
void SettingsPanel::SetMusicVolume(float v) {
  // With 0.5 stored, a reported 0.50005 differs by less than the tolerance and is ignored, while
  // 0.51 is written.
  if (std::abs(v - VolumeSettings::Music(engine().settings())) > kSameVolume)
    VolumeSettings::SetMusic(engine().settings(), v);  // the music reads it every frame
  // Runs even when nothing was written, so the percent text and the slider agree with the store.
  Refresh();
}

void SettingsPanel::SetEffectsVolume(float v) {
  if (std::abs(v - VolumeSettings::Effects(engine().settings())) > kSameVolume)
    VolumeSettings::SetEffects(engine().settings(), v);  // read by every effect played
  Refresh();
}

void SettingsPanel::SetPostProcessing(bool on) {
  DisplaySettings::SetPostProcessing(engine().settings(), on);
  // The button's listener negates this flag and Refresh displays it, so it has to change together
  // with the stored value.
  engine().render().postProcess.enabled = on;
  Refresh();
}

void SettingsPanel::SetFullscreen(bool on) {
  DisplaySettings::SetFullscreen(engine().settings(), on);
  engine().display().ChooseFullscreen(on);
  Refresh();
}

void SettingsPanel::SetTextSize(TextSize size) {
  DisplaySettings::SetText(engine().settings(), size);
  engine().ui().textScale = DisplaySettings::TextScale(size);
  Refresh();
}

void SettingsPanel::SetSwitch(std::size_t i, bool on) {
  // The index is not checked here; it must be below the table's size, as the one captured by each
  // button's listener is.
  StoreSwitch(engine().settings(), SettingSwitches()[i], on);  // their owners read it each frame
  Refresh();
}

void SettingsPanel::Update() {
  if (shown()) Refresh();
}

void SettingsPanel::Refresh() {
  const engine::SettingsStore& store = engine().settings();
  const float music = VolumeSettings::Music(store), effects = VolumeSettings::Effects(store);
  // While dragged the slider leads; its listener stores the value.
  if (auto* s = musicSlider.get(); s && !s->dragging()) s->SetValue(music);
  if (auto* s = effectsSlider.get(); s && !s->dragging()) s->SetValue(effects);
  if (auto* t = musicValue.get()) t->text = Percent(music);
  if (auto* t = effectsValue.get()) t->text = Percent(effects);
  // These two show the running state rather than the stored text, the same state that their
  // listeners negate on a click.
  ShowSwitch(postProcessingButton.get(), engine().render().postProcess.enabled);
  ShowSwitch(fullscreenButton.get(), engine().display().playerFullscreen);
  // Button i belongs to table row i, because BuildSettingsPanel adds the buttons in table order.
  for (std::size_t i = 0; i < switchButtons.size(); ++i)
    ShowSwitch(switchButtons[i].get(), SwitchIsOn(store, SettingSwitches()[i]));
  // The size is read from the store once, and the button whose entry in kSizes equals it gets the
  // chosen colour; the others go back to neutral.
  const TextSize chosen = DisplaySettings::Text(store);
  for (std::size_t i = 0; i < textSizeButtons.size(); ++i)
    if (auto* b = textSizeButtons[i].get())
      b->color = kSizes[i] == chosen ? style::kChosen : style::kNeutral;
}

SettingsPanel& BuildSettingsPanel(engine::Engine& e) {
  // The component sits on the very layer it hides, so window refers to its own object.
  engine::SceneObject& root = panel_kit::MakeDim(e, "SettingsLayer");
  auto& settings = root.AddComponent<SettingsPanel>();
  settings.window = root.handle();
  engine::SceneObject& panel = panel_kit::MakePanel(
      e, "SettingsPanel", &root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPanelSize});
  panel_kit::AddText(e, panel, "Title", "Settings", style::kTitleSize,
                     {{0, 1}, {0, 1}, {style::kPanelPadding, -22}, {400, 56}}, engine::HAlign::Left,
                     true);

  // The listeners keep this raw pointer. Their widgets are built under the layer that holds the
  // component.
  SettingsPanel* s = &settings;
  const char* labels[] = {"Music", "Effects", "Visual effects", "Fullscreen (F11)", "Text size"};
  for (int row = 0; row < int(std::size(labels)); ++row)
    panel_kit::AddText(e, panel, std::string(labels[row]) + " Label", labels[row],
                       style::kLabelSize, RowLabel(row));

  // Builds one volume row: the slider, a listener that calls the given setter, and the value text
  // 20 to the right of the slider. The text starts empty and is filled by Refresh. Both handles
  // come back as a pair, which std::tie spreads over two members.
  const auto slider = [&](int row, const char* name, auto set) {
    engine::Slider& sl =
        panel_kit::AddSlider(e, panel, name, RowControl(row, 0, style::kSliderSize));
    sl.onValueChanged.push_back([s, set](float v) { (s->*set)(v); });
    engine::Text& value = panel_kit::AddText(
        e, panel, std::string(name) + " Value", "", style::kLabelSize,
        RowControl(row, style::kSliderSize.x + 20, {90, 56}), engine::HAlign::Right);
    return std::pair(HandleOf(sl), HandleOf(value));
  };
  std::tie(settings.musicSlider, settings.musicValue) =
      slider(0, "MusicVolume", &SettingsPanel::SetMusicVolume);
  std::tie(settings.effectsSlider, settings.effectsValue) =
      slider(1, "EffectsVolume", &SettingsPanel::SetEffectsVolume);

  // The label and colour given here, as for the other buttons, are only starting values; Open
  // calls Refresh before the panel is seen.
  engine::Button& post = panel_kit::AddButton(e, panel, "PostProcessing", "On", style::kChosen,
                                              RowControl(2, 0, style::kChoiceButton));
  post.AddListener([s] { s->SetPostProcessing(!s->engine().render().postProcess.enabled); });
  settings.postProcessingButton = HandleOf(post);
  engine::Button& full = panel_kit::AddButton(e, panel, "Fullscreen", "Off", style::kNeutral,
                                              RowControl(3, 0, style::kChoiceButton));
  full.AddListener([s] { s->SetFullscreen(!s->engine().display().playerFullscreen); });
  settings.fullscreenButton = HandleOf(full);
  for (std::size_t i = 0; i < 3; ++i) {
    // Each button starts one button width plus a gap of 10 after the previous one.
    const float x = float(i) * (style::kChoiceButton.x + 10);
    engine::Button& b =
        panel_kit::AddButton(e, panel, std::string("Text ") + kSizeLabels[i], kSizeLabels[i],
                             style::kNeutral, RowControl(4, x, style::kChoiceButton));
    b.fontSize = 22;
    const TextSize size = kSizes[i];
    b.AddListener([s, size] { s->SetTextSize(size); });
    settings.textSizeButtons[i] = HandleOf(b);
  }

  const auto switches = SettingSwitches();
  for (std::size_t i = 0; i < switches.size(); ++i) {
    const SettingSwitch& sw = switches[i];
    // Starts from the ordinary label position of the row, then shifts right for switches in the
    // second column.
    Spot label = RowLabel(SwitchRow(i));
    label.position.x += SwitchX(i);
    panel_kit::AddText(e, panel, std::string(sw.key) + " Label", sw.label, style::kLabelSize,
                       label);
    engine::Button& b =
        panel_kit::AddButton(e, panel, sw.key, "On", style::kChosen,
                             RowControl(SwitchRow(i), SwitchX(i), style::kChoiceButton));
    // The state is read at the moment of the click, not when the panel is built, so the click
    // reverses whatever is stored by then. Capturing the index keeps button and table row
    // together.
    b.AddListener(
        [s, i] { s->SetSwitch(i, !SwitchIsOn(s->engine().settings(), SettingSwitches()[i])); });
    settings.switchButtons.push_back(HandleOf(b));
  }

  panel_kit::AddButton(e, panel, "Close", "Close", style::kPrimary,
                       {{0.5f, 0}, {0.5f, 0}, {0, style::kPanelPadding}, {240, 64}})
      .AddListener([s] { s->Close(); });
  root.SetActive(false);
  return settings;
}

}  // namespace game
