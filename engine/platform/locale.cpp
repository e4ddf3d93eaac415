// The player's regional settings, taken from the environment once at start-up.
#include "engine/platform/locale.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "engine/platform/log.h"

namespace engine {
namespace {

std::locale& Chosen() {
  static std::locale locale = std::locale::classic();
  return locale;
}

const char* EnvironmentLocaleName() {
  for (const char* variable : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "(unset)";
}

}  // namespace

void InitLocale() {
  std::locale user = std::locale::classic();
  bool installed = true;
  try {
    user = std::locale("");
  } catch (const std::runtime_error&) {
    installed = false;
    log::Warn("locale {} from the environment is not installed; using \"C\"",
              EnvironmentLocaleName());
  }
  // Default streams keep "C" numbers so files written with them parse everywhere.
  std::locale::global(std::locale(user, std::locale::classic(), std::locale::numeric));
  // The C library gets the same choice, set last since global() may have changed it.
  std::setlocale(LC_ALL, installed ? "" : "C");
  std::setlocale(LC_NUMERIC, "C");
  Chosen() = user;
}

const std::locale& UserLocale() { return Chosen(); }

}  // namespace engine
