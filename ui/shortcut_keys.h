// Keys that work on every screen: F11 switches fullscreen (and stores the choice), F12 writes
// a screenshot into the data directory and says where, on screen and in the log.
#pragma once

#include <filesystem>
#include <string>

#include "engine/loop/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Engine;
class Text;
}  // namespace engine

namespace game {

class ShortcutKeys : public engine::Component {
 public:
  static constexpr double kNoteSeconds = 4;  // real seconds, also while paused

  engine::Handle<engine::Text> note;  // one short line at the bottom of the screen

  void Update() override;

  void ToggleFullscreen();
  // The screenshot's file: "Screenshot-<date>-<time>.png" in the data directory, with a
  // number added when that name is taken.
  std::filesystem::path NextScreenshotFile() const;
  void TakeScreenshot();

 private:
  engine::Routine ReportScreenshot(std::filesystem::path file);
  void ShowNote(const std::string& text);
  engine::Routine HideNote(unsigned serial);
  unsigned noteSerial_ = 0;  // a newer note outlives the older one's wait
};

ShortcutKeys& BuildShortcutKeys(engine::Engine& engine);

}  // namespace game
