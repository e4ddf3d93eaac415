// Dates and times in the process locale's "%x %X" form, written and read back.
#include "engine/platform/date_text.h"

#include <locale.h>
#include <time.h>

#include <cctype>
#include <ctime>

namespace engine {
namespace {

constexpr const char* kFormat = "%x %X";

// What "%x %X" writes under other regional settings, read in the "C" locale (whose AM and
// PM are en_US's). The C form comes first: the game's own fallback, and "03/04/24" read as a
// four-digit year would be the year 24.
constexpr const char* kOtherForms[] = {
    kFormat,                 // C
    "%m/%d/%Y %I:%M:%S %p",  // en_US
    "%d.%m.%Y %H:%M:%S",     // de_DE, ru_RU, ...
    "%d/%m/%Y %H:%M:%S",     // en_GB, fr_FR, es_ES, it_IT, ...
    "%Y-%m-%d %H:%M:%S",     // ISO, sv_SE, ...
    "%Y-%m-%dT%H:%M:%S",
};

// The earliest year a game written date can hold (tm years count from 1900).
constexpr int kEarliestYear = 1969 - 1900;

// True when strptime matched the whole text, surrounding spaces aside, to a plausible year.
bool ParseWhole(const std::string& text, const char* format, std::tm& parsed) {
  parsed = {};
  const char* end = strptime(text.c_str(), format, &parsed);
  if (!end) return false;
  while (std::isspace(static_cast<unsigned char>(*end))) ++end;
  return *end == '\0' && parsed.tm_year >= kEarliestYear;
}

// The other forms, with this thread's locale switched to "C" for the duration.
bool ParseOtherForms(const std::string& text, std::tm& parsed) {
  const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  if (!c) return false;
  const locale_t previous = uselocale(c);
  bool matched = false;
  for (const char* form : kOtherForms)
    if ((matched = ParseWhole(text, form, parsed))) break;
  uselocale(previous);
  freelocale(c);
  return matched;
}

}  // namespace

std::string FormatDateTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  char text[128];
  const std::size_t length = std::strftime(text, sizeof text, kFormat, &local);
  return std::string(text, length);
}

std::optional<std::chrono::system_clock::time_point> ParseDateTime(std::string_view text) {
  const std::string terminated(text);
  std::tm parsed{};
  if (!ParseWhole(terminated, kFormat, parsed) && !ParseOtherForms(terminated, parsed))
    return std::nullopt;
  // mktime decides summer time itself and rolls impossible dates (31 February) over, which
  // the comparison below rejects.
  std::tm normalized = parsed;
  normalized.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&normalized);
  if (seconds == -1 || normalized.tm_mday != parsed.tm_mday || normalized.tm_mon != parsed.tm_mon ||
      normalized.tm_year != parsed.tm_year)
    return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace engine
