// The online score board: builds its 100 rows, fetches the board, marks the player's own row
// and posts the city's population, at once, after 5 s and every 30 s while the scene runs.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/loop/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class ObjectTemplate;
class Text;
class UiRect;
}  // namespace engine

namespace game {

class HSController : public engine::Component {
 public:
  static constexpr int kRows = 100;  // slot 0 is the template row, 1 .. 99 its copies
  static constexpr double kFirstRepeat = 5;  // seconds of game time
  static constexpr double kRepeatEvery = 30;

  // Filled from the settings at Start when left empty.
  std::string highscoreURL;  // board request
  std::string addScoreURL;   // post request; ends with "?"
  std::string secretKey;     // 9 digits, shared with the server

  // Wiring, set when the scene is built.
  engine::ObjectHandle panelInstance;  // template row: children rank, name, score (Text each)
  std::shared_ptr<const engine::ObjectTemplate> rowTemplate;  // what panelInstance was built from
  engine::ObjectHandle panel;          // the window that Show / Hide / Toggle open and close
  engine::Handle<engine::UiRect> list; // the rows' parent; dragging it scrolls
  engine::Handle<engine::Text> rangeLabel;  // "Rows 1-12 of 99"; optional
  // One line while the latest board request failed, empty once one succeeds; optional.
  engine::Handle<engine::Text> statusLine;
  std::function<int()> population;     // the city's population; posts 0 while unset
  float rowHeight = 36;                // reference pixels
  int visibleRows = 12;

  std::array<engine::Handle<engine::Text>, kRows> names;
  std::array<engine::Handle<engine::Text>, kRows> scores;

  void Start() override;
  void Update() override;

  // Starts GetScores and PostScores side by side.
  void UpdateScores();
  engine::Routine GetScores();
  engine::Routine PostScores(std::string name, int score);
  // 32 lowercase hex digits of the MD5 of the text's UTF-8 bytes.
  static std::string Md5Sum(const std::string& text);

  // Fills rows 1 .. from a board answer; rows without a pair keep what they showed.
  void ShowBoard(const std::string& body);
  // What the status line says after a failed board request: the server was not reached, or
  // it answered with an error status.
  static std::string BoardError(long status);

  void Show();
  void Hide();
  void Toggle();
  bool shown() const;

  // First board row (0-based among rows 1 .. 99) in view; moved by wheel, drag and paging.
  int scrollOffset() const { return scrollOffset_; }
  void ScrollTo(int offset);
  void Page(int direction);  // +1 next page, -1 previous

 private:
  void BuildRows();
  void HandleScrollInput();

  std::array<engine::ObjectHandle, kRows> rows_;
  int scrollOffset_ = 0;
  bool dragging_ = false;
  float dragStartY_ = 0;  // window pixels
  int dragStartOffset_ = 0;
};

}  // namespace game
