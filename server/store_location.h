// Where the score store lives, as --store or --db names it, and opening it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "server/redis_connection.h"
#include "server/score_store.h"

namespace server {

struct StoreLocation {
  enum class Kind { Sqlite, Redis };
  Kind kind = Kind::Sqlite;
  std::filesystem::path file;  // Sqlite: the database file
  RedisAddress redis;          // Redis
};

// "sqlite:FILE" or "redis://HOST[:PORT][/DB]" (an IPv6 HOST in brackets; PORT 6379 and DB 0
// when left out); nullopt and error otherwise.
std::optional<StoreLocation> ParseStoreLocation(std::string_view text, std::string& error);

// The location as the log names it: the file, or the Redis URL.
std::string Describe(const StoreLocation& location);

// A SQLite file that cannot be opened is an error; a Redis store opens even while Redis is
// down (it answers 503 until Redis is back).
std::unique_ptr<ScoreStore> OpenStore(const StoreLocation& location, std::string& error);

}  // namespace server
