// Fuzzes the score board's answer: the bytes as the body of a board request, shown on the
// board's rows, and each row's texts split into colour runs as the window draws them.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/color_markup.h"
#include "engine/ui/widgets.h"
#include "online/hs_controller.h"
#include "online/score_defaults.h"
#include "online/score_panel.h"

namespace {

struct Board {
  std::unique_ptr<engine::Engine> engine;
  game::HSController* controller = nullptr;
};

// One board for the whole run; its own requests go to a port where nothing answers.
Board& TheBoard() {
  static Board board = [] {
    engine::EngineOptions o;
    o.persistSettings = false;
    o.seeded = true;
    o.seed = 1;
    Board b{std::make_unique<engine::Engine>(std::move(o))};
    b.engine->settings().Set(std::string(game::score::kServerUrlSetting), "http://127.0.0.1:9");
    b.engine->settings().Set(std::string(game::score::kPlayerIdSetting), "7");
    b.controller = &game::BuildScoreBoard(*b.engine);
    b.engine->Step(0);  // builds the rows
    return b;
  }();
  return board;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Board& b = TheBoard();
  b.controller->ShowBoard(std::string(reinterpret_cast<const char*>(data), size));
  for (int row = 1; row < game::HSController::kRows; ++row)
    for (const auto* text : {b.controller->names[row].get(), b.controller->scores[row].get()})
      if (text) engine::ParseColorMarkup(text->text, text->color);
  return 0;
}
