// Numbers as the player's regional settings write them (grouping and decimal mark).
#pragma once

#include <locale>
#include <string>

namespace engine {

// Fixed-point with `decimals` digits after the decimal mark (decimals >= 0), grouped by the
// locale, e.g. 1234567.25 -> "1,234,567.3" in en_US. A value that rounds to zero never
// shows a minus sign. Without a locale, UserLocale() is used.
std::string FormatNumber(double value, int decimals = 1);
std::string FormatNumber(double value, int decimals, const std::locale& locale);

// A whole number with the locale's grouping, e.g. -12345 -> "-12,345" in en_US.
std::string FormatWhole(long long value);
std::string FormatWhole(long long value, const std::locale& locale);

}  // namespace engine
