// The screen of a city that cannot start.
#include "ui/start_failure_screen.h"

#include "content/ui_style.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "ui/panel_kit.h"

namespace game {

namespace style = content::ui_style;

// Builds a full-screen page with a title, the caller's message, a hint and a Quit button, stacked
// around the centre of the screen by their y offsets. Nothing is refreshed afterwards: the message
// is set once, and the button's listener calls Quit on the engine. The root object goes back to
// the caller.
engine::SceneObject& BuildStartFailureScreen(engine::Engine& e, const std::string& message) {
  engine::SceneObject& root = panel_kit::MakeScreen(e, "StartFailureScreen", {0.16f, 0.07f, 0.08f, 1});

  // Used as anchor and pivot alike, so each position is the offset between the element's centre
  // and the screen's: 150 is above the middle, -180 below it.
  const engine::Vec2 centre{0.5f, 0.5f};
  panel_kit::AddText(e, root, "Title", "The city cannot start", style::kTitleSize,
                     {centre, centre, {0, 150}, {1100, 60}}, engine::HAlign::Center, true)
      .color = style::kWarningInk;
  // The log's words: the file and what is wrong with it. Wrapped; no markup in a path.
  engine::Text& text =
      panel_kit::AddText(e, root, "StartFailureMessage", message, style::kLabelSize,
                         {centre, centre, {0, 40}, {1100, 140}}, engine::HAlign::Center);
  text.richText = false;
  panel_kit::AddText(
      e, root, "Hint", "Repair or reinstall the game's content files, then start the game again.",
      style::kNoteSize, {centre, centre, {0, -80}, {1100, 40}}, engine::HAlign::Center)
      .color = style::kMutedInk;
  // The listener runs long after this function returns and keeps this address, so the engine must
  // outlive the button.
  engine::Engine* engine = &e;
  panel_kit::AddButton(e, root, "Quit", "Quit", style::kDanger,
                       {centre, centre, {0, -180}, style::kWideButton})
      .AddListener([engine] { engine->Quit(); });
  return root;
}

}  // namespace game
