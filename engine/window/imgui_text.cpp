// Line layout of widget text and its drawing with ImGui fonts.
#include "engine/window/imgui_text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/window/imgui_shapes.h"

namespace engine {

namespace {

// Bytes of the UTF-8 character that starts with lead.
std::size_t CharLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Bytes of the longest whole-character prefix of word no wider than room; with atLeastOne,
// never less than the first character.
std::size_t FittingPrefix(std::string_view word, float room, const TextMeasure& measure,
                          bool atLeastOne) {
  std::size_t fits = 0;
  for (std::size_t end = 0; end < word.size();) {
    end = std::min(word.size(), end + CharLength(static_cast<unsigned char>(word[end])));
    if (measure(word.substr(0, end)) > room) break;
    fits = end;
  }
  if (fits == 0 && atLeastOne && !word.empty())
    fits = std::min(word.size(), CharLength(static_cast<unsigned char>(word[0])));
  return fits;
}

}  // namespace

namespace {

// A word may change colour midway, so it is a list of fragments from one or more runs.
struct Fragment {
  std::string_view text;
  Color color;
};
struct Token {
  enum Kind { Word, Space, Break } kind;
  std::vector<Fragment> fragments;
};

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> tokens;
  for (const TextRun& run : runs) {
    std::string_view rest = run.text;
    while (!rest.empty()) {
      const char c = rest.front();
      const Token::Kind kind = c == '\n' ? Token::Break : c == ' ' ? Token::Space : Token::Word;
      std::size_t n = 1;
      if (kind == Token::Space) n = std::min(rest.find_first_not_of(' '), rest.size());
      if (kind == Token::Word) n = std::min(rest.find_first_of(" \n"), rest.size());
      // A word that ends a run goes on in the next run's first word (a colour change midway).
      const bool continues = kind == Token::Word && rest.data() == run.text.data() &&
                             !tokens.empty() && tokens.back().kind == Token::Word;
      if (continues)
        tokens.back().fragments.push_back({rest.substr(0, n), run.color});
      else
        tokens.push_back({kind, {{rest.substr(0, n), run.color}}});
      rest.remove_prefix(n);
    }
  }
  return tokens;
}

}  // namespace

std::vector<TextLine> LayoutText(const std::vector<TextRun>& runs, float maxWidth,
                                 const TextMeasure& measure) {
  // Half a pixel of slack: text that fits exactly must not wrap because of rounding.
  const float limit = maxWidth + 0.5f;
  const bool wraps = maxWidth > 0;
  std::vector<TextLine> lines(1);
  float x = 0;             // pen on the current line
  bool breakable = false;  // a space came since the last word, so a wrap may go here
  auto newLine = [&] {
    lines.emplace_back();
    x = 0;
    breakable = false;
  };
  auto place = [&](std::string_view s, const Color& color) {
    lines.back().pieces.push_back({s, color, x});
    x += measure(s);
    lines.back().width = x;
  };
  for (const Token& token : Tokenize(runs)) {
    if (token.kind == Token::Break) {
      newLine();
      continue;
    }
    if (token.kind == Token::Space) {  // spaces move the pen; at a wrap they vanish
      x += measure(token.fragments.front().text);
      breakable = true;
      continue;
    }
    float width = 0;
    for (const Fragment& f : token.fragments) width += measure(f.text);
    if (wraps && breakable && x + width > limit) newLine();
    for (const Fragment& f : token.fragments) {
      std::string_view piece = f.text;
      while (wraps && x + measure(piece) > limit) {  // wider than what is left of the line
        const std::size_t cut = FittingPrefix(piece, limit - x, measure, x == 0);
        if (cut >= piece.size()) break;  // one character wider than the line stands alone
        if (cut > 0) {
          place(piece.substr(0, cut), f.color);
          piece.remove_prefix(cut);
        }
        newLine();
      }
      place(piece, f.color);
    }
    breakable = false;
  }
  return lines;
}

float SizeKeepingWordsWhole(const std::vector<TextRun>& runs, float size, float minSize,
                            float maxWidth, const TextMeasure& measure) {
  if (minSize >= size || maxWidth <= 0) return size;
  float widest = 0;
  for (const Token& token : Tokenize(runs)) {
    if (token.kind != Token::Word) continue;
    float width = 0;
    for (const Fragment& f : token.fragments) width += measure(f.text);
    widest = std::max(widest, width);
  }
  if (widest <= maxWidth + 0.5f) return size;
  return std::max(minSize, size * maxWidth / widest);  // widths grow with the size
}

void DrawWidgetText(ImDrawList& draw, std::string_view text, const TextStyle& style, ImVec2 min,
                    ImVec2 max) {
  if (text.empty() || !style.font || style.size < 1) return;
  const std::vector<TextRun> runs = style.richText
                                        ? ParseColorMarkup(text, style.color)
                                        : std::vector<TextRun>{{std::string(text), style.color}};
  ImFont& font = *style.font;
  const auto measureAt = [&](float at) {
    return [&font, at](std::string_view s) {
      return font.CalcTextSizeA(at, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
    };
  };
  const float size =
      SizeKeepingWordsWhole(runs, style.size, style.minSize, max.x - min.x, measureAt(style.size));
  const TextMeasure measure = measureAt(size);
  const std::vector<TextLine> lines = LayoutText(runs, max.x - min.x, measure);

  const float height = size * float(lines.size());
  float top = min.y;  // VAlign::Top
  if (style.valign == VAlign::Middle) top = (min.y + max.y - height) * 0.5f;
  if (style.valign == VAlign::Bottom) top = max.y - height;
  auto lineStart = [&](const TextLine& line) {
    if (style.align == HAlign::Center) return (min.x + max.x - line.width) * 0.5f;
    if (style.align == HAlign::Right) return max.x - line.width;
    return min.x;
  };
  // All shadows first, so no shadow falls across a neighbouring piece's glyphs.
  const float shadowOffset = std::max(1.f, std::round(size * 0.06f));
  for (bool shadowPass : {true, false}) {
    if (shadowPass && !style.shadow) continue;
    const ImVec2 offset =
        shadowPass ? ImVec2(std::floor(shadowOffset * 0.5f), shadowOffset) : ImVec2(0, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const float x0 = lineStart(lines[i]);
      const float y = top + size * float(i);
      for (const TextPiece& piece : lines[i].pieces) {
        const Color c = shadowPass ? Color(0, 0, 0, piece.color.a * 0.55f) : piece.color;
        const char* begin = piece.text.data();
        draw.AddText(&font, size, ImVec2(x0 + piece.x, y) + offset, ToImColor(c), begin,
                     begin + piece.text.size());
      }
    }
  }
}

}  // namespace engine
