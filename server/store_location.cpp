// Parsing of store locations and the choice of store behind them.
#include "server/store_location.h"

#include <charconv>

#include "server/redis_score_store.h"
#include "server/sqlite_score_store.h"

namespace server {

namespace {

// Turns the text of a store location into an open store. ParseStoreLocation chooses by the prefix,
// which must match exactly, and passes the rest of a Redis URL to ParseRedis; parts left out keep
// the defaults of RedisAddress. OpenStore then picks the implementation from kind.
constexpr std::string_view kSqliteScheme = "sqlite:";
constexpr std::string_view kRedisScheme = "redis://";

// The whole text must be the number, so "12a" fails. value may be written even on failure, as with
// 70000 for a port, so callers must then discard it.
bool ParseNumber(std::string_view text, int low, int high, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= low &&
         value <= high;
}

std::optional<RedisAddress> ParseRedis(std::string_view rest, std::string& error) {
  RedisAddress address;
  std::string_view db;
  // The database is cut off first: "db1:7000/2" gives database 2 and leaves "db1:7000". A slash
  // with nothing after it is an error.
  if (const auto slash = rest.find('/'); slash != std::string_view::npos) {
    db = rest.substr(slash + 1);
    rest = rest.substr(0, slash);
    if (!ParseNumber(db, 0, 1'000'000, address.db)) {
      error = "the Redis database must be a number";
      return std::nullopt;
    }
  }
  std::string_view port;
  if (rest.starts_with('[')) {
    const auto close = rest.find(']');
    if (close == std::string_view::npos) {
      error = "an IPv6 Redis host needs its closing ]";
      return std::nullopt;
    }
    // For "[::1]:7000", close is 4, the host becomes "::1" and rest becomes ":7000".
    address.host = rest.substr(1, close - 1);
    rest = rest.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) {
      error = "a Redis port follows the host after :";
      return std::nullopt;
    }
    if (!rest.empty()) port = rest.substr(1);
  } else {
    // Without brackets the first colon ends the host, so a bare "::1" gives an empty host and is
    // refused below.
    const auto colon = rest.find(':');
    address.host = rest.substr(0, colon);
    if (colon != std::string_view::npos) port = rest.substr(colon + 1);
  }
  // Refuses URL forms that are not taken apart here, such as "user@host", instead of using them as
  // a host name.
  if (address.host.empty() || address.host.find_first_of("@/?#") != std::string::npos) {
    error = "the Redis URL needs a host (redis://HOST:PORT/DB)";
    return std::nullopt;
  }
  // A colon with nothing after it counts as a port, so "db1:" fails instead of getting the
  // default.
  if (!port.empty() || rest.ends_with(':')) {
    if (!ParseNumber(port, 1, 65535, address.port)) {
      error = "the Redis port must be a number from 1 to 65535";
      return std::nullopt;
    }
  }
  return address;
}

}  // namespace

std::optional<StoreLocation> ParseStoreLocation(std::string_view text, std::string& error) {
  StoreLocation location;
  if (text.starts_with(kSqliteScheme)) {
    location.file = std::string(text.substr(kSqliteScheme.size()));
    if (location.file.empty()) {
      error = "sqlite: needs a file (sqlite:FILE)";
      return std::nullopt;
    }
    return location;
  }
  if (text.starts_with(kRedisScheme)) {
    auto address = ParseRedis(text.substr(kRedisScheme.size()), error);
    if (!address) return std::nullopt;
    location.kind = StoreLocation::Kind::Redis;
    location.redis = std::move(*address);
    return location;
  }
  error = "the store is sqlite:FILE or redis://HOST:PORT[/DB]";
  return std::nullopt;
}

std::string Describe(const StoreLocation& location) {
  return location.kind == StoreLocation::Kind::Sqlite ? location.file.string()
                                                      : ToUrl(location.redis);
}

// Only the SQLite branch can return null and set error.
std::unique_ptr<ScoreStore> OpenStore(const StoreLocation& location, std::string& error) {
  if (location.kind == StoreLocation::Kind::Redis)
    return std::make_unique<RedisScoreStore>(location.redis);
  return SqliteScoreStore::Open(location.file, error);
}

}  // namespace server
