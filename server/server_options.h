// Command-line options of pomerin-server.
#pragma once

#include <optional>
#include <string>

namespace server {

struct ServerOptions {
  std::string host;  // default: loopback only
  int port = 0;      // default: the game's default port
  std::string db;    // default: scores.sqlite in the game's data directory
  std::string key;   // default: the key file beside the database
  bool help = false;
};

// Parses argv (defaults filled in except db and key); nullopt and error on a bad option.
std::optional<ServerOptions> ParseServerOptions(int argc, char** argv, std::string& error);
std::string ServerUsageText();

}  // namespace server
