// Parsing of pomerin-server's options.
#include "server/server_options.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

#include "online/score_defaults.h"
#include "online/score_key.h"

namespace server {

namespace score = game::score;

// Turns the command line into ServerOptions in one pass from left to right. Host and port start at
// their defaults, while store and key stay unset so the caller can tell they were left out. The
// first bad option ends parsing with error set; --help only sets a flag, so a mistake after it
// still fails. A repeated --host, --port or --key replaces the earlier value, but a second store
// is refused.
std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, std::string& error) {
  ServerOptions o;
  o.host = score::kDefaultHost;
  o.port = score::kDefaultPort;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      o.help = true;
      continue;
    }
    // The name is checked before the value is looked for, so an unknown last option is not
    // reported as lacking a value. It also leaves --port as the only case for the final else.
    if (arg != "--host" && arg != "--port" && arg != "--db" && arg != "--store" &&
        arg != "--key") {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      error = std::string(arg) + " needs a value";
      return std::nullopt;
    }
    // Whatever follows is the value, even if it looks like an option: "--host --help" sets the
    // host to "--help".
    const std::string_view value = argv[++i];
    if (arg == "--host") {
      o.host = value;
    } else if (arg == "--db" || arg == "--store") {
      if (o.store) {
        error = "give the store once, with --db or --store";
        return std::nullopt;
      }
      // --db FILE is the older spelling of --store sqlite:FILE.
      o.store = ParseStoreLocation(arg == "--db" ? "sqlite:" + std::string(value) : value, error);
      if (!o.store) {
        error = std::string(arg) + ": " + error;
        return std::nullopt;
      }
    } else if (arg == "--key") {
      if (!score::IsValidScoreKey(value)) {
        error = "--key needs exactly 9 decimal digits";
        return std::nullopt;
      }
      o.key = value;
    } else {
      // from_chars stops at the first character that does not fit, so "80x" yields 80 but ends
      // early and is refused.
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.port);
      if (ec != std::errc() || end != value.data() + value.size() || o.port < 1 ||
          o.port > 65535) {
        error = "--port needs a number from 1 to 65535";
        return std::nullopt;
      }
    }
  }
  return o;
}

std::string ServerUsageText() {
  return fmt::format(
      "Usage: pomerin-server [options]\n"
      "  --host ADDR   address to listen on (default {})\n"
      "  --port N      port (default {})\n"
      "  --store WHERE sqlite:FILE, or redis://HOST:PORT[/DB] shared by any number of\n"
      "                servers (default sqlite:{} in the game's data directory)\n"
      "  --db FILE     the same as --store sqlite:FILE\n"
      "  --key DIGITS  the 9-digit key that signs posts (default: the {} file beside the\n"
      "                database, or in the data directory for Redis, made on first start;\n"
      "                the game reads the same file)\n"
      "  --help        this text\n",
      score::kDefaultHost, score::kDefaultPort, score::kDatabaseFileName, score::kKeyFileName);
}

}  // namespace server
