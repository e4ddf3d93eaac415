// Line layout of widget text: wrapping, line breaks, cut words, colour runs and UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/window/imgui_text.h"

namespace engine {
namespace {

constexpr Color kBase{1, 1, 1};
constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Fake fonts, widths in pixels.
enum class Font {
  kMono,   // 1 per character
  kBytes,  // 1 per byte, so a cut by width alone would land inside a multi-byte character
  kWideW,  // 'W' is 10, every other character 1
};

TextMeasure MeasureOf(Font font) {
  return [font](std::string_view s) {
    float width = 0;
    for (char c : s) {
      if (font == Font::kBytes)
        width += 1;
      else if (!IsContinuation(c))
        width += c == 'W' && font == Font::kWideW ? 10 : 1;
    }
    return width;
  };
}

// True when s is a sequence of whole UTF-8 characters.
bool WholeCharacters(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 1;
    if ((lead & 0xE0) == 0xC0) length = 2;
    if ((lead & 0xF0) == 0xE0) length = 3;
    if ((lead & 0xF8) == 0xF0) length = 4;
    if (IsContinuation(s[i]) || i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if (!IsContinuation(s[i + k])) return false;
    i += length;
  }
  return true;
}

// The line as it would look on screen in a fixed-width font: pieces at their x, gaps as
// spaces. Also checks what every line must hold: pieces in order without overlap, whole
// characters, no line breaks inside, width up to the end of the last piece.
std::string Render(const TextLine& line, const TextMeasure& measure) {
  std::string out;
  for (const TextPiece& piece : line.pieces) {
    while (measure(out) < piece.x) out += ' ';
    EXPECT_FLOAT_EQ(measure(out), piece.x) << "piece '" << piece.text << "' overlaps";
    EXPECT_TRUE(WholeCharacters(piece.text)) << "piece '" << piece.text << "' splits a char";
    EXPECT_EQ(piece.text.find('\n'), std::string_view::npos);
    out += piece.text;
  }
  EXPECT_FLOAT_EQ(line.width, measure(out)) << "width of '" << out << "'";
  return out;
}

std::vector<std::string> RenderAll(const std::vector<TextLine>& lines,
                                   const TextMeasure& measure) {
  std::vector<std::string> out;
  for (const TextLine& line : lines) out.push_back(Render(line, measure));
  return out;
}

struct LayoutCase {
  const char* name;
  std::string text;
  float maxWidth;  // 0: no wrapping
  std::vector<std::string> lines;
  Font font = Font::kMono;
};

TEST(TextLayout, BreaksWrapsAndCutsLines) {
  const std::vector<LayoutCase> cases = {
      {"fits", "ab cd", 10, {"ab cd"}},
      {"exact fit stays on the line", "ab cd", 5, {"ab cd"}},
      {"one pixel over wraps", "ab cde", 5, {"ab", "cde"}},
      {"wraps at the last space that fits", "one two three", 7, {"one two", "three"}},
      {"wraps again and again", "aa bb cc dd e", 5, {"aa bb", "cc dd", "e"}},
      {"no width never wraps", "one two three", 0, {"one two three"}},
      {"negative width never wraps", "one two three", -1, {"one two three"}},
      {"explicit break", "ab\ncd", 0, {"ab", "cd"}},
      {"break at the end opens an empty line", "ab\n", 0, {"ab", ""}},
      {"blank line between", "a\n\nb", 0, {"a", "", "b"}},
      {"trailing space before a break", "ab \ncd", 0, {"ab", "cd"}},
      {"break and wrap together", "aa bb\ncc dd ee", 5, {"aa bb", "cc dd", "ee"}},
      {"leading spaces indent the first line", "  ab", 10, {"  ab"}},
      {"indent after a break is kept", "ab\n  cd", 10, {"ab", "  cd"}},
      {"spaces at a wrap vanish", "abcd   ef", 5, {"abcd", "ef"}},
      {"spaces running past the width vanish", "ab        cd", 5, {"ab", "cd"}},
      {"inner spaces keep their width", "a   b", 10, {"a   b"}},
      {"long word cut at the width", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"long word after a short one starts a line", "ab abcdefgh", 4, {"ab", "abcd", "efgh"}},
      {"character wider than the line stands alone", "aWb", 5, {"a", "W", "b"}, Font::kWideW},
      {"wide characters one per line", "WW", 5, {"W", "W"}, Font::kWideW},
      {"two-byte characters", "ééééé", 2, {"éé", "éé", "é"}},
      {"three-byte characters", "日本語テキスト", 3, {"日本語", "テキス", "ト"}},
      {"four-byte characters", "😀😀😀", 2, {"😀😀", "😀"}},
      {"one- to four-byte characters mixed", "aé日😀b", 2, {"aé", "日😀", "b"}},
      {"accented words wrap at the space", "héllo wörld", 7, {"héllo", "wörld"}},
      {"a cut never splits a character", "éé", 3, {"é", "é"}, Font::kBytes},
      {"nor a three-byte one", "日本", 4, {"日", "本"}, Font::kBytes},
      {"nor a four-byte one", "😀😀", 6, {"😀", "😀"}, Font::kBytes},
      {"a cut takes a whole character when none fits", "日x", 1, {"日", "x"}, Font::kBytes},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TextMeasure measure = MeasureOf(c.font);
    const std::vector<TextRun> runs = {{c.text, kBase}};  // outlives the pieces pointing in
    EXPECT_EQ(RenderAll(LayoutText(runs, c.maxWidth, measure), measure), c.lines);
  }
}

TEST(TextLayout, EmptyTextGivesOneEmptyLine) {
  const TextMeasure measure = MeasureOf(Font::kMono);
  const std::vector<std::vector<TextRun>> inputs = {
      {}, {{"", kBase}}, {{"   ", kBase}}, {{"", kRed}, {"", kGreen}}};
  for (const std::vector<TextRun>& runs : inputs) {
    SCOPED_TRACE(runs.size());
    const std::vector<TextLine> lines = LayoutText(runs, 10, measure);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].pieces.empty());
    EXPECT_EQ(lines[0].width, 0);
  }
}

// "line:x text colour" for every piece, to compare whole layouts at once.
std::vector<std::string> Describe(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const TextPiece& p : lines[i].pieces) {
      const char* colour = p.color == kRed ? "red" : p.color == kGreen ? "green" : "other";
      out.push_back(std::to_string(i) + ":" + std::to_string(int(p.x)) + " " +
                    std::string(p.text) + " " + colour);
    }
  }
  return out;
}

struct ColourCase {
  const char* name;
  std::vector<TextRun> runs;
  float maxWidth;
  std::vector<std::string> pieces;
};

TEST(TextLayout, RunColoursSurviveWrapping) {
  const std::vector<ColourCase> cases = {
      {"run boundary inside a line",
       {{"ab", kRed}, {"cd ef", kGreen}},
       0,
       {"0:0 ab red", "0:2 cd green", "0:5 ef green"}},
      {"wrap falls in the second run",
       {{"one two ", kRed}, {"three four", kGreen}},
       10,
       {"0:0 one red", "0:4 two red", "1:0 three green", "1:6 four green"}},
      {"space ending one run allows a wrap before the next",
       {{"abcd ", kRed}, {"ef", kGreen}},
       5,
       {"0:0 abcd red", "1:0 ef green"}},
      {"long word cut at a colour change",
       {{"abcde", kRed}, {"fgh", kGreen}},
       5,
       {"0:0 abcde red", "1:0 fgh green"}},
      {"cut word keeps its colour",
       {{"x ", kRed}, {"abcdefgh", kGreen}},
       4,
       {"0:0 x red", "1:0 abcd green", "2:0 efgh green"}},
      {"break inside a run",
       {{"ab\ncd", kRed}, {"ef", kGreen}},
       0,
       {"0:0 ab red", "1:0 cd red", "1:2 ef green"}},
  };
  const TextMeasure measure = MeasureOf(Font::kMono);
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TextLine> lines = LayoutText(c.runs, c.maxWidth, measure);
    EXPECT_EQ(Describe(lines), c.pieces);
    // Pieces point into the runs' own text, so they stay valid while the runs live.
    for (const TextLine& line : lines) {
      for (const TextPiece& piece : line.pieces) {
        bool inside = false;
        for (const TextRun& run : c.runs) {
          const char* begin = run.text.data();
          inside |= piece.text.data() >= begin &&
                    piece.text.data() + piece.text.size() <= begin + run.text.size();
        }
        EXPECT_TRUE(inside) << piece.text;
      }
    }
  }
}

// Colour markup must not change where lines break: runs lay out like their text in one run.
// A word whose colour changes part-way ("cd" red, "ef" green) is still one word, so when it
// does not fit it moves to the next line whole instead of breaking at the colour change.
TEST(TextLayout, ColourChangeInsideAWordKeepsTheLineBreaksOfPlainText) {
  struct Case {
    const char* name;
    std::vector<TextRun> runs;
    float maxWidth;
  };
  const std::vector<Case> cases = {
      {"word that fits moves whole", {{"ab cd", kRed}, {"ef", kGreen}}, 5},
      {"long word starts a fresh line", {{"x ab", kRed}, {"cdefgh", kGreen}}, 5},
      {"long word cut at the width", {{"abcde", kRed}, {"fgh", kGreen}}, 5},
      {"cut inside the first colour", {{"ab", kRed}, {"cd ef", kGreen}}, 3},
      {"change at a space", {{"one two ", kRed}, {"three four", kGreen}}, 10},
  };
  const TextMeasure measure = MeasureOf(Font::kMono);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string plain;
    for (const TextRun& run : c.runs) plain += run.text;
    const std::vector<TextRun> plainRuns = {{plain, kBase}};
    EXPECT_EQ(RenderAll(LayoutText(c.runs, c.maxWidth, measure), measure),
              RenderAll(LayoutText(plainRuns, c.maxWidth, measure), measure));
  }
}

// A player's larger text shrinks back toward its authored size where a word would not fit
// its rect, so a label never breaks mid-word ("Demolis" / "h").
TEST(TextLayout, LargerTextShrinksSoNoWordIsCut) {
  const struct {
    const char* name;
    std::vector<TextRun> runs;
    float size, minSize, maxWidth, expected;
  } cases[] = {
      // Mono widths are measured at size 12: one pixel per character there.
      {"every word fits", {{"ab cd", kBase}}, 12, 10, 3, 12},
      {"the widest word sets the size", {{"ab abcdef", kBase}}, 12, 6, 4, 8},
      {"never below the authored size", {{"abcdefgh", kBase}}, 12, 10, 4, 10},
      {"markup counts as its words", {{"+1", kGreen}, {"17.0$", kGreen}}, 12, 6, 3.5f, 6},
      {"already the authored size", {{"abcdefgh", kBase}}, 10, 10, 4, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(
        SizeKeepingWordsWhole(c.runs, c.size, c.minSize, c.maxWidth, MeasureOf(Font::kMono)),
        c.expected);
  }
}

}  // namespace
}  // namespace engine
