// The text widget's colour markup: <color=green>, <color=red>, <color=#rrggbb[aa]>, </color>.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color;
};

// Splits marked-up text into runs of one colour, in order. Tags nest: </color> returns to the
// enclosing colour (base outside every tag). Names: red, green, blue, white, black, yellow,
// orange, cyan, magenta, grey/gray and a few more of the usual rich-text palette; hex values
// #rrggbb or #rrggbbaa. Unknown tags and a </color> with nothing open stay literal text; an
// unclosed <color=...> colours the rest of the text. Adjacent runs of one colour merge and
// empty runs are dropped, so empty text gives no runs.
std::vector<TextRun> ParseColorMarkup(std::string_view text, const Color& base);
// The text without any recognised tags.
std::string StripColorMarkup(std::string_view text);

}  // namespace engine
