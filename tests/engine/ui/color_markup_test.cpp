// Text colour markup: runs, nesting, hex colours, and what stays literal.
#include "engine/ui/color_markup.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// 230 is e6 in hex, so text outside a recognised tag reads as #e6e6e6ff in the expected strings
// below.
const Color kBase = Color::Rgb8(230, 230, 230);

// Runs as "'text'#rrggbbaa" joined by spaces, so a failure shows the whole split.
std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  // Rounds instead of truncating, since 230 / 255 times 255 in floats may land just under 230 and
  // would then print as e5.
  auto byte = [](float v) { return int(std::lround(v * 255)); };
  for (const auto& r : runs)
    out += fmt::format("{}'{}'#{:02x}{:02x}{:02x}{:02x}", out.empty() ? "" : " ", r.text,
                       byte(r.color.r), byte(r.color.g), byte(r.color.b), byte(r.color.a));
  return out;
}

// The name becomes part of the generated test's name, so it must be unique and hold just letters,
// digits or underscores.
struct MarkupCase {
  const char* name;
  const char* text;
  // Written in Describe's form; an empty string expects no runs at all, not one empty run.
  const char* runs;
};

class ColorMarkupTest : public testing::TestWithParam<MarkupCase> {};

TEST_P(ColorMarkupTest, SplitsIntoRuns) {
  EXPECT_EQ(Describe(ParseColorMarkup(GetParam().text, kBase)), GetParam().runs) << GetParam().text;
}

// A closing tag returns to the enclosing colour: in Nested, c is red again once blue ends, and d
// is back to the base. Neighbouring runs of one colour come out as a single run, so the grey and
// gray case gives one 'ab'. The name red stands for ff5448, while blue is the pure 0000ff. A tag
// that cannot be read stays in the text in the colour around it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorMarkupTest,
    testing::Values(
        MarkupCase{"Plain", "hello", "'hello'#e6e6e6ff"}, MarkupCase{"Empty", "", ""},
        MarkupCase{"OneTag", "Power <color=green>+120</color> ok",
                   "'Power '#e6e6e6ff '+120'#40d668ff ' ok'#e6e6e6ff"},
        MarkupCase{"Nested", "<color=red>a<color=blue>b</color>c</color>d",
                   "'a'#ff5448ff 'b'#0000ffff 'c'#ff5448ff 'd'#e6e6e6ff"},
        MarkupCase{"HexWithoutAlpha", "<color=#ffd54a>$15</color>", "'$15'#ffd54aff"},
        MarkupCase{"HexWithAlpha", "<color=#FF000080>x</color>", "'x'#ff000080"},
        MarkupCase{"NameIgnoresCase", "<color=Orange>x</color>", "'x'#ffa500ff"},
        MarkupCase{"GreyBothSpellings", "<color=grey>a</color><color=gray>b</color>",
                   "'ab'#808080ff"},
        MarkupCase{"UnknownTagLiteral", "<b>bold</b>", "'<b>bold</b>'#e6e6e6ff"},
        MarkupCase{"UnknownColorLiteral", "<color=nope>x</color>",
                   "'<color=nope>x</color>'#e6e6e6ff"},
        MarkupCase{"MisspeltTagLiteral", "<colour=red>x", "'<colour=red>x'#e6e6e6ff"},
        MarkupCase{"BadHexLiteral", "<color=#12345>a<color=#gg0000>b",
                   "'<color=#12345>a<color=#gg0000>b'#e6e6e6ff"},
        MarkupCase{"UnclosedColoursToTheEnd", "a<color=red>b", "'a'#e6e6e6ff 'b'#ff5448ff"},
        MarkupCase{"StrayCloseLiteral", "a</color>b", "'a</color>b'#e6e6e6ff"},
        MarkupCase{"ExtraCloseLiteral", "<color=red>a</color></color>",
                   "'a'#ff5448ff '</color>'#e6e6e6ff"},
        MarkupCase{"LessThanIsText", "1 < 2 and 3 <4", "'1 < 2 and 3 <4'#e6e6e6ff"},
        MarkupCase{"TagWithoutEnd", "x <color=red", "'x <color=red'#e6e6e6ff"},
        MarkupCase{"TagInsideBrokenTag", "<color=<color=red>a", "'<color='#e6e6e6ff 'a'#ff5448ff"},
        MarkupCase{"SameColourMerges", "<color=red>a</color><color=#ff5448>b</color>",
                   "'ab'#ff5448ff"},
        MarkupCase{"MergesWithBase", "y<color=#e6e6e6>x</color>", "'yx'#e6e6e6ff"},
        MarkupCase{"EmptyRunsDropped", "<color=red></color>a<color=blue>", "'a'#e6e6e6ff"}),
    [](const testing::TestParamInfo<MarkupCase>& info) { return info.param.name; });

// Recognition matches the parser's: a closing tag with no colour open stays in the text. The
// spaces around removed tags stay too, hence the two before Water.
TEST(StripColorMarkup, RemovesOnlyRecognisedTags) {
  EXPECT_EQ(StripColorMarkup("Power <color=green>+120</color>  Water <color=red>-15</color>"),
            "Power +120  Water -15");
  EXPECT_EQ(StripColorMarkup("<b>x</b> </color> <color=#ffd54a>$</color>"), "<b>x</b> </color> $");
  EXPECT_EQ(StripColorMarkup(""), "");
}

}  // namespace
}  // namespace engine
