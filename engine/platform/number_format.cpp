// Locale-aware number text through a stream imbued with the locale's numpunct.
#include "engine/platform/number_format.h"

#include <cassert>
#include <iomanip>
#include <sstream>

#include "engine/platform/locale.h"

namespace engine {

std::string FormatNumber(double value, int decimals) {
  return FormatNumber(value, decimals, UserLocale());
}

std::string FormatNumber(double value, int decimals, const std::locale& locale) {
  assert(decimals >= 0);
  std::ostringstream out;
  out.imbue(locale);
  out << std::fixed << std::setprecision(decimals) << value;
  std::string text = out.str();
  // "-0.0" for a tiny negative balance reads like a debt.
  if (!text.empty() && text.front() == '-' && text.find_first_of("123456789") == std::string::npos)
    text.erase(0, 1);
  return text;
}

std::string FormatWhole(long long value) { return FormatWhole(value, UserLocale()); }

std::string FormatWhole(long long value, const std::locale& locale) {
  std::ostringstream out;
  out.imbue(locale);
  out << value;
  return out.str();
}

}  // namespace engine
