// Display settings as text in the settings store, and putting them into effect.
#include "ui/display_settings.h"

#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_state.h"
#include "engine/ui/ui.h"

namespace game {

namespace {

// Keeps each switch as "on" or "off" and the text size as a lowercase name, and turns unrecognised
// text into a default on reading. The setters only write to the store; a changed value reaches the
// renderer, display and UI when Apply next reads it. Reduced motion is not part of Apply.
bool ReadSwitch(const engine::SettingsStore& store, const char* key, bool fallback) {
  const std::string text = store.Get(key);
  if (text == "on") return true;
  if (text == "off") return false;
  return fallback;
}

void WriteSwitch(engine::SettingsStore& store, const char* key, bool on) {
  store.Set(key, on ? "on" : "off");
}

constexpr TextSize kTextSizes[] = {TextSize::Small, TextSize::Normal, TextSize::Large};

}  // namespace

bool DisplaySettings::PostProcessing(const engine::SettingsStore& store) {
  return ReadSwitch(store, kPostProcessingKey, true);
}
bool DisplaySettings::Fullscreen(const engine::SettingsStore& store) {
  return ReadSwitch(store, kFullscreenKey, false);
}
bool DisplaySettings::ReducedMotion(const engine::SettingsStore& store) {
  return ReadSwitch(store, kReducedMotionKey, false);
}
void DisplaySettings::SetPostProcessing(engine::SettingsStore& store, bool on) {
  WriteSwitch(store, kPostProcessingKey, on);
}
void DisplaySettings::SetFullscreen(engine::SettingsStore& store, bool on) {
  WriteSwitch(store, kFullscreenKey, on);
}

// Compares against Name, which SetText also writes, so both directions share one spelling.
// Changing a word in Name makes sizes saved under the old word read as Normal.
TextSize DisplaySettings::Text(const engine::SettingsStore& store) {
  const std::string text = store.Get(kTextSizeKey);
  for (TextSize size : kTextSizes)
    if (text == Name(size)) return size;
  return TextSize::Normal;
}

void DisplaySettings::SetText(engine::SettingsStore& store, TextSize size) {
  store.Set(kTextSizeKey, Name(size));
}

float DisplaySettings::TextScale(TextSize size) {
  namespace style = content::ui_style;
  // Normal breaks out to the last return, which also answers for a value outside the enum.
  switch (size) {
    case TextSize::Small:
      return style::kTextScaleSmall;
    case TextSize::Large:
      return style::kTextScaleLarge;
    case TextSize::Normal:
      break;
  }
  return style::kTextScaleNormal;
}

const char* DisplaySettings::Name(TextSize size) {
  switch (size) {
    case TextSize::Small:
      return "small";
    case TextSize::Large:
      return "large";
    case TextSize::Normal:
      break;
  }
  return "normal";
}

void DisplaySettings::Apply(engine::Engine& e, bool withPostProcessing) {
  const engine::SettingsStore& store = e.settings();
  if (withPostProcessing) e.render().postProcess.enabled = PostProcessing(store);
  const bool fullscreen = Fullscreen(store);
  // Asks for a mode change only when the choice differs, so applying a new text size does not
  // touch the window.
  if (fullscreen != e.display().playerFullscreen) e.display().ChooseFullscreen(fullscreen);
  e.ui().textScale = TextScale(Text(store));
}

}  // namespace game
