// Dates and times as the player's regional settings write them (see InitLocale).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The date text follows the process locale that InitLocale sets.
#include "engine/platform/locale.h"

namespace engine {

// Short date then time with seconds in local time ("%x %X"), e.g. "03/14/24 09:26:53" in C.
// Sub-second parts are dropped.
std::string FormatDateTime(std::chrono::system_clock::time_point time);
// Reads FormatDateTime's text back under the current locale, else in the forms it writes under
// other regional settings, so a text survives a change of region: the "C" form (whose
// two-digit years mean 1969..2068), en_US ("03/14/2024 09:26:53 AM"), German and alike
// ("14.03.2024 09:26:53"), British and French ("14/03/2024 09:26:53") and ISO
// ("2024-03-14 09:26:53"). nullopt for anything else, including impossible dates and years
// before 1969, which no form written since then holds. A time in the repeated hour when
// summer time ends may come back one hour off.
std::optional<std::chrono::system_clock::time_point> ParseDateTime(std::string_view text);

}  // namespace engine
