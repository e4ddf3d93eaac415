// F11 and F12 on every screen, and the note that says where the screenshot went.
#include "ui/shortcut_keys.h"

#include <ctime>

#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/render_state.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets.h"
#include "ui/display_settings.h"
#include "ui/panel_kit.h"

namespace game {

namespace {

// Polls F11 and F12 on each Update. Fullscreen flips at once, while a screenshot is only
// requested: a routine then watches for its file and a note reports the outcome. The file name is
// picked once and given to both the request and the routine, so they speak of the same file. Notes
// share one text widget, and a serial number decides which waiting routine may hide it.
constexpr double kScreenshotWait = 2;  // real seconds for the window to write the file

}  // namespace

void ShortcutKeys::Update() {
  const engine::Input& input = engine().input();
  if (input.GetFunctionKeyDown(11)) ToggleFullscreen();
  if (input.GetFunctionKeyDown(12)) TakeScreenshot();
}

void ShortcutKeys::ToggleFullscreen() {
  // Negates the display's current state, not the stored choice, so the key reverses what the
  // display currently reports.
  const bool on = !engine().display().playerFullscreen;
  DisplaySettings::SetFullscreen(engine().settings(), on);
  engine().display().ChooseFullscreen(on);
}

std::filesystem::path ShortcutKeys::NextScreenshotFile() const {
  const std::time_t now = std::chrono::system_clock::to_time_t(engine().clock().Now());
  std::tm local{};
  localtime_r(&now, &local);
  // The pattern yields 17 characters for a four-digit year, which fits with its terminating null.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  const std::filesystem::path dir = engine().dataDir();
  std::filesystem::path file = dir / ("Screenshot-" + std::string(stamp) + ".png");
  std::error_code ec;
  // A second file in the same second gets "-2", the next "-3", provided the earlier ones are
  // already on disk. The error_code overload does not throw; if the check fails it returns false
  // and the loop ends with the current name.
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = dir / ("Screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  return file;
}

void ShortcutKeys::TakeScreenshot() {
  const std::filesystem::path file = NextScreenshotFile();
  engine().render().RequestScreenshot(file);
  engine().routines().Start(ReportScreenshot(file), object().handle());
}

// The path is taken by value because the routine outlives TakeScreenshot, whose local path a
// reference would leave dangling.
engine::Routine ShortcutKeys::ReportScreenshot(std::filesystem::path file) {
  // The window writes it after this frame is drawn; the note never covers the picture.
  const double giveUp = engine().time().unscaledTime + kScreenshotWait;
  std::error_code ec;
  while (!std::filesystem::exists(file, ec) && engine().time().unscaledTime < giveUp)
    co_await engine::NextFrame{};
  // Asked again because the loop ends either when the file appears or when the time is up.
  if (std::filesystem::exists(file, ec)) {
    ShowNote("Screenshot saved: " + file.string());
  } else {
    engine::log::Warn("The screenshot {} was not written (no window, or see above)", file.string());
    ShowNote("The screenshot could not be written; the log says why.");
  }
}

void ShortcutKeys::ShowNote(const std::string& text) {
  engine::Text* t = note.get();
  if (!t) return;
  t->text = text;
  t->object().SetActive(true);
  // Raising the serial first makes the waits of earlier notes outdated. With notes at 0 and 3
  // seconds, the first wait ends at 4, finds serial 1 against 2 and leaves the text; the second
  // hides it at 7.
  engine().routines().Start(HideNote(++noteSerial_), object().handle());
}

engine::Routine ShortcutKeys::HideNote(unsigned serial) {
  co_await engine::Seconds{kNoteSeconds, true};
  if (serial != noteSerial_) co_return;  // a newer note is showing
  if (engine::Text* t = note.get()) t->object().SetActive(false);
}

ShortcutKeys& BuildShortcutKeys(engine::Engine& e) {
  namespace style = content::ui_style;
  engine::SceneObject& root = e.scene().Create("ShortcutKeys");
  auto& keys = root.AddComponent<ShortcutKeys>();
  engine::Text& note =
      panel_kit::AddText(e, root, "ShortcutNote", "", style::kNoteSize,
                         {{0.5f, 0}, {0.5f, 0}, {0, 14}, {1160, 52}}, engine::HAlign::Center);
  // Only the note's own object is hidden; the one with the component stays active to poll the
  // keys.
  note.object().SetActive(false);
  keys.note = note.object().GetHandle<engine::Text>();
  return keys;
}

}  // namespace game
