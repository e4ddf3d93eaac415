// Widget text on an ImDrawList: line breaks, word wrap, colour runs, alignment, drop shadow.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui/color_markup.h"
#include "engine/ui/widgets.h"
#include "engine/window/imgui_math.h"

namespace engine {

// One piece of a laid-out line: text of one colour, x in pixels from the line's start.
struct TextPiece {
  std::string_view text;  // points into the runs given to LayoutText
  Color color;
  float x = 0;
};
struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0;  // up to the end of the last word (trailing spaces do not count)
};

using TextMeasure = std::function<float(std::string_view)>;  // width in pixels

// Breaks runs into lines at '\n' and, when maxWidth > 0, before a word that would overflow;
// a word wider than a whole line is cut between characters. Always at least one line.
std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float maxWidth,
                                 const TextMeasure& measure);

// The text size at which the widest word of runs fits maxWidth, from `size` (at which measure
// measures) down to minSize at the least: a player's larger text shrinks back toward its
// authored size rather than cut a word. `size` when every word fits or minSize >= size.
float SizeKeepingWordsWhole(const std::vector<TextRun>& runs, float size, float minSize,
                            float maxWidth, const TextMeasure& measure);

struct TextStyle {
  ImFont* font = nullptr;
  float size = 24;    // pixels, also the line height
  float minSize = 0;  // pixels: how far a word too wide for the rect may shrink the text
  Color color;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Middle;
  bool richText = true;
  bool shadow = true;
};

// Draws text within [min, max] (ImGui pixels, top-left origin); wraps at the rect's width and
// may overflow it vertically.
void DrawWidgetText(ImDrawList& draw, std::string_view text, const TextStyle& style, ImVec2 min,
                    ImVec2 max);

}  // namespace engine
