// The score board component: row building, the two requests, the timer and scrolling.
#include "online/hs_controller.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/platform/md5.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/object_template.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "online/request_wait.h"
#include "online/score_board.h"
#include "online/score_defaults.h"
#include "online/score_settings.h"

namespace game {

namespace {

// Shows a scrollable score list and refreshes it on a timer. Start fills in unset addresses and
// key, builds the rows, and then UpdateScores starts a fetch and a post, both coroutines that
// resume once their request is finished. Widgets may be gone by then, so they are reached through
// handles that are tested on use. Row 0 is the template row itself and takes no entry; entries
// fill rows 1 to kRows - 1. ScrollTo decides which of these are active, and Update feeds it wheel
// and drag while the panel is shown.
constexpr engine::Color kOwnRowColor{0, 1, 0, 1};
constexpr engine::Color kOtherRowColor{0, 0, 0, 1};
constexpr float kWheelRows = 3;  // rows per wheel notch

engine::Text* TextOf(engine::SceneObject& row, std::size_t child) {
  assert(row.children().size() >= 3 && "a board row has rank, name and score children");
  engine::Text* text = row.children()[child]->GetComponent<engine::Text>();
  assert(text && "a board row cell carries a Text");
  return text;
}

engine::Handle<engine::Text> HandleOf(engine::Text* text) {
  return engine::Handle<engine::Text>(text->object().handle(), text);
}

}  // namespace

void HSController::Start() {
  const std::string server = score::ServerUrl(engine().settings());
  // Only empty fields are filled, so values set before Start win. An addScoreURL set that way must
  // bring its own "?", because PostScores appends the query directly.
  if (highscoreURL.empty()) highscoreURL = server + std::string(score::kBoardPath);
  if (addScoreURL.empty()) addScoreURL = server + std::string(score::kPostPath) + "?";
  if (secretKey.empty()) secretKey = score::SecretKey(engine());

  // The rows come first, since ShowBoard writes through the handles stored here.
  BuildRows();
  UpdateScores();
  engine().timers().Repeat(kFirstRepeat, kRepeatEvery, [this] { UpdateScores(); },
                           object().handle(), "score board");
}

void HSController::BuildRows() {
  engine::SceneObject* templateRow = panelInstance.get();
  assert(templateRow && rowTemplate && "the board needs its template row");
  rows_[0] = panelInstance;
  names[0] = HandleOf(TextOf(*templateRow, 1));
  scores[0] = HandleOf(TextOf(*templateRow, 2));
  engine::SceneObject* parent = templateRow->parent();
  for (int i = 1; i < kRows; ++i) {
    engine::SceneObject& row = engine().scene().Instantiate(*rowTemplate, parent);
    row.SetActive(true);
    // The texts are switched on in each copy, whatever state the template holds them in.
    for (std::size_t child = 0; child < 3; ++child) TextOf(row, child)->enabled = true;
    TextOf(row, 0)->text = std::to_string(i) + ".";
    names[i] = HandleOf(TextOf(row, 1));
    scores[i] = HandleOf(TextOf(row, 2));
    if (auto* stripe = row.GetComponent<engine::Image>(); stripe && i % 2 == 0)
      stripe->color.a *= 2;  // every other row a shade darker, easier to follow across
    rows_[i] = row.handle();
  }
  ScrollTo(0);
}

// Neither routine waits for the other, so the fetched board need not contain the score posted in
// the same round. Without a population callback the score sent is 0.
void HSController::UpdateScores() {
  engine().routines().Start(GetScores(), object().handle());
  const int score = population ? population() : 0;
  engine().routines().Start(PostScores(score::BoardName(engine().settings()), score),
                            object().handle());
}

engine::Routine HSController::GetScores() {
  auto request = engine().http().Get(highscoreURL);
  co_await Finished(*request);
  engine::Text* status = statusLine.get();
  if (!request->ok()) {  // the client has logged it; the rows keep what they showed
    if (status) status->text = BoardError(request->status);
    co_return;
  }
  // Clears the message of an earlier failure once a request succeeds.
  if (status) status->text.clear();
  ShowBoard(request->body);
}

std::string HSController::BoardError(long status) {
  // Status 0 stands for no HTTP answer at all; other values are reported as the server's own code.
  if (status == 0) return "The score server cannot be reached.";
  return "The score server answered with an error (HTTP " + std::to_string(status) + ").";
}

void HSController::ShowBoard(const std::string& body) {
  const std::string own = score::BoardName(engine().settings());
  // The limit of kRows - 1 keeps the i + 1 below inside the arrays, as pair 0 goes to row 1. If
  // fewer pairs arrive, the remaining rows keep their earlier text.
  const auto pairs = score::ParseBoard(body, kRows - 1);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    engine::Text* name = names[i + 1].get();
    engine::Text* value = scores[i + 1].get();
    if (!name || !value) continue;  // the row was destroyed with the scene
    const bool mine = pairs[i].name == own;
    name->text = mine ? "You" : pairs[i].name;
    name->color = mine ? kOwnRowColor : kOtherRowColor;
    value->text = pairs[i].score;
  }
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's temporary would dangle after the first suspension.
engine::Routine HSController::PostScores(std::string name, int score) {
  engine::log::Info("Posting Score : " + name + " : " + std::to_string(score));
  // The digest covers name, decimal score and key, in that order and without separators: "Ann"
  // with 120 starts as "Ann120". The query must carry the same name and score that were hashed.
  const std::string hash = Md5Sum(name + std::to_string(score) + secretKey);
  auto request = engine().http().Get(addScoreURL + score::PostQuery(name, score, hash));
  co_await Finished(*request);
  if (!request->ok())
    engine::log::Warn("There was an error posting the high score: " + request->error);
}

std::string HSController::Md5Sum(const std::string& text) { return engine::Md5Hex(text); }

void HSController::Show() {
  if (auto* p = panel.get()) p->SetActive(true);
}

void HSController::Hide() {
  if (auto* p = panel.get()) p->SetActive(false);
  // Update ignores input while the panel is hidden, so a drag left on would go on from its old
  // start if the panel reopened with the pointer still held.
  dragging_ = false;
}

void HSController::Toggle() { shown() ? Hide() : Show(); }

bool HSController::shown() const {
  const auto* p = panel.get();
  return p && p->activeSelf();
}

void HSController::ScrollTo(int offset) {
  // Held at zero or more because std::clamp needs its upper bound not to be below the lower one,
  // which matters when all rows fit at once.
  const int last = std::max(0, kRows - 1 - visibleRows);
  scrollOffset_ = std::clamp(offset, 0, last);
  for (int i = 1; i < kRows; ++i) {
    engine::SceneObject* row = rows_[i].get();
    if (!row) continue;
    // Position of the row in the visible window: at offset 5, row 6 gets slot 0 and row 8 slot 2.
    // With a rowHeight of 30, slot 2 lies at y -60, as rows run downwards from the top.
    const int slot = i - 1 - scrollOffset_;
    const bool inView = slot >= 0 && slot < visibleRows;
    row->SetActive(inView);
    if (auto* rect = row->GetComponent<engine::UiRect>(); rect && inView)
      rect->anchoredPosition.y = -float(slot) * rowHeight;
  }
  if (auto* label = rangeLabel.get())
    label->text = "Rows " + std::to_string(scrollOffset_ + 1) + "-" +
                  std::to_string(std::min(kRows - 1, scrollOffset_ + visibleRows)) + " of " +
                  std::to_string(kRows - 1);
}

// Moves by a full window, so 1 and -1 turn one page; ScrollTo stops it at either end.
void HSController::Page(int direction) { ScrollTo(scrollOffset_ + direction * visibleRows); }

void HSController::Update() {
  if (shown()) HandleScrollInput();
}

void HSController::HandleScrollInput() {
  engine::UiRect* area = list.get();
  if (!area || !area->visible()) return;
  const engine::Input& input = engine().input();
  const engine::Vec2 pointer = input.pointerPosition();
  const bool over = area->screenRect().Contains(pointer);
  // Rounds to whole rows: one notch moves 3, half a notch 1.5 and so 2, while a tenth gives 0.3
  // and moves nothing.
  if (over && input.wheel() != 0)  // wheel away from the user shows earlier rows
    ScrollTo(scrollOffset_ - int(std::lround(input.wheel() * kWheelRows)));

  // A drag has to begin over the list, but may then leave it and still scroll.
  if (input.GetPointerDown() && over) {
    dragging_ = true;
    dragStartY_ = pointer.y;
    dragStartOffset_ = scrollOffset_;
  }
  if (dragging_ && input.GetPointer()) {  // pulling the list up brings later rows in
    const float rowPixels = rowHeight * area->pixelScale();
    // Measured from where the drag began, not from the last frame, so rounding errors do not add
    // up. With rows 30 pixels high, a pull of 70 gives 2.33 and scrolls 2 rows from the starting
    // offset.
    ScrollTo(dragStartOffset_ + int(std::lround((pointer.y - dragStartY_) / rowPixels)));
  }
  if (!input.GetPointer()) dragging_ = false;
}

}  // namespace game
