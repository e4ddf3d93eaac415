// Parsing of the text widget's <color=...> markup into coloured runs.
#include "engine/ui/color_markup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// The usual rich-text palette, names in lower case; red and green, which show balances, are
// lightened so they read on dark panels.
constexpr std::array<std::pair<std::string_view, Color>, 23> kNamedColors = {{
    {"red", Color::Rgb8(255, 84, 72)},     {"green", Color::Rgb8(64, 214, 104)},
    {"blue", Color::Rgb8(0, 0, 255)},      {"white", Color::Rgb8(255, 255, 255)},
    {"black", Color::Rgb8(0, 0, 0)},       {"yellow", Color::Rgb8(255, 255, 0)},
    {"orange", Color::Rgb8(255, 165, 0)},  {"cyan", Color::Rgb8(0, 255, 255)},
    {"magenta", Color::Rgb8(255, 0, 255)}, {"grey", Color::Rgb8(128, 128, 128)},
    {"gray", Color::Rgb8(128, 128, 128)},  {"aqua", Color::Rgb8(0, 255, 255)},
    {"brown", Color::Rgb8(165, 42, 42)},   {"darkblue", Color::Rgb8(0, 0, 160)},
    {"fuchsia", Color::Rgb8(255, 0, 255)}, {"lightblue", Color::Rgb8(173, 216, 230)},
    {"lime", Color::Rgb8(0, 255, 0)},      {"maroon", Color::Rgb8(128, 0, 0)},
    {"navy", Color::Rgb8(0, 0, 128)},      {"olive", Color::Rgb8(128, 128, 0)},
    {"purple", Color::Rgb8(128, 0, 128)},  {"silver", Color::Rgb8(192, 192, 192)},
    {"teal", Color::Rgb8(0, 128, 128)},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(std::string_view v) {
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  int channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
    const int hi = HexDigit(v[i + 1]);
    const int lo = HexDigit(v[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = hi * 16 + lo;
  }
  return Color::Rgb8(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<Color> ParseColorValue(std::string_view v) {
  if (!v.empty() && v[0] == '#') return ParseHexColor(v);
  std::string lower(v);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  for (const auto& [name, color] : kNamedColors)
    if (name == lower) return color;
  return std::nullopt;
}

// Collects characters into runs, merging a run into the previous one of the same colour.
class RunBuilder {
 public:
  void Append(std::string_view s, const Color& c) {
    if (s.empty()) return;
    if (runs_.empty() || !(runs_.back().color == c)) runs_.push_back({std::string(), c});
    runs_.back().text.append(s);
  }
  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseColorMarkup(std::string_view text, const Color& base) {
  RunBuilder runs;
  std::vector<Color> open;       // the stack of colours entered and not yet closed
  std::size_t literalStart = 0;  // start of the text not yet put into a run
  std::size_t i = 0;
  auto current = [&] { return open.empty() ? base : open.back(); };
  auto flushLiteral = [&](std::size_t end) {
    runs.Append(text.substr(literalStart, end - literalStart), current());
  };

  while ((i = text.find('<', i)) != std::string_view::npos) {
    const std::string_view rest = text.substr(i);
    std::size_t tagLength = 0;
    if (rest.starts_with(kClose) && !open.empty()) {
      flushLiteral(i);
      open.pop_back();
      tagLength = kClose.size();
    } else if (rest.starts_with(kOpen)) {
      const std::size_t end = rest.find('>');
      if (end != std::string_view::npos) {
        if (auto color = ParseColorValue(rest.substr(kOpen.size(), end - kOpen.size()))) {
          flushLiteral(i);
          open.push_back(*color);
          tagLength = end + 1;
        }
      }
    }
    if (tagLength == 0) {  // not a tag we know: the '<' is plain text
      ++i;
      continue;
    }
    i += tagLength;
    literalStart = i;
  }
  flushLiteral(text.size());
  return runs.Take();
}

std::string StripColorMarkup(std::string_view text) {
  std::string out;
  for (const auto& run : ParseColorMarkup(text, Color())) out += run.text;
  return out;
}

}  // namespace engine
