// The player's regional settings: the process locale, chosen once from the environment.
#pragma once

#include <locale>

namespace engine {

// Sets the process locale from the environment (LANG, LC_*) for the C library and as the
// global C++ locale; falls back to "C" with a log line when the environment names a locale
// that is not installed. Call once at start-up, before other threads run. Numbers read and
// written by the C library (strtod, printf) and by default streams stay in the "C" form, so
// content and save files parse the same everywhere; FormatNumber shows the user's form.
void InitLocale();
// The full locale InitLocale chose (numbers included); classic "C" before it runs.
const std::locale& UserLocale();

}  // namespace engine
