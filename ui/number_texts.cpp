// Panel number forms: written in "C" form, then given the locale's decimal mark.
#include "ui/number_texts.h"

#include <charconv>
#include <locale>

#include "engine/platform/locale.h"
#include "engine/platform/number_format.h"

namespace game {

namespace {

std::string WithDecimalMark(std::string text) {
  const char mark = std::use_facet<std::numpunct<char>>(engine::UserLocale()).decimal_point();
  for (char& c : text)
    if (c == '.') c = mark;
  return text;
}

}  // namespace

std::string Fixed1(double value) {
  return WithDecimalMark(engine::FormatNumber(value, 1, std::locale::classic()));
}

std::string Grouped(double value) { return engine::FormatNumber(value, 0); }

std::string ShortestFloat(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return WithDecimalMark(std::string(buffer, result.ptr));
}

}  // namespace game
