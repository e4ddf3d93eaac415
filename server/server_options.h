// Command-line options of pomerin-server.
#pragma once

#include <optional>
#include <string>

#include "server/store_location.h"

namespace server {

struct ServerOptions {
  std::string host;  // default: loopback only
  int port = 0;      // default: the game's default port
  // --store, or --db FILE as sqlite:FILE; default: scores.sqlite in the game's data directory
  std::optional<StoreLocation> store;
  std::string key;  // default: the key file beside the database (or in the data directory)
  bool help = false;
};

// Parses argv (defaults filled in except store and key); nullopt and error on a bad option.
std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, std::string& error);
std::string ServerUsageText();

}  // namespace server
