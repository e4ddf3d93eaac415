// The score store on a Redis server, shared by any number of server processes: per game a
// sorted set of each name's best, a capped stream of every accepted post (the audit), a hash
// of post counts, and a counter behind the player identifiers. Nothing is kept in the process,
// so a post through one server is on every other's board at once.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/redis_connection.h"
#include "server/score_store.h"
#include "server/store_health.h"

namespace server {

struct RedisStoreSettings {
  std::chrono::milliseconds connectTimeout{250};
  std::chrono::milliseconds commandTimeout{500};
  // While Redis is down, one request per interval tries it; the others get 503 at once.
  std::chrono::milliseconds retryInterval{200};
  // Entries the audit stream keeps (trimmed in whole blocks, so a few more).
  long auditLength = 1'000'000;
};

class RedisScoreStore final : public ScoreStore {
 public:
  // Tries Redis once right away, but never fails: while Redis cannot be reached every call fails
  // (fast, once the outage is known) and the server answers 503, until Redis is back.
  RedisScoreStore(RedisAddress address, RedisStoreSettings settings = {});
  ~RedisScoreStore() override;

  std::optional<std::string> NewPlayerId() override;
  bool AddScore(const std::string& name, std::int64_t score) override;
  std::optional<std::vector<BoardEntry>> Best(int limit) override;
  std::optional<std::int64_t> CountPosts(const std::string& name) override;
  std::optional<std::vector<BoardEntry>> Posts(int limit) override;

  // "redis://host:port/db", as the log lines name it.
  const std::string& description() const { return description_; }

 private:
  struct Link;  // a connection with what was read when it was made

  // Runs use on a pooled (or new) connection; false when Redis could not be reached or use
  // failed, which counts towards the outage.
  template <class Use>
  bool WithLink(Use&& use);
  std::unique_ptr<Link> TakeIdle();
  std::unique_ptr<Link> Connect(std::string& error);

  const RedisAddress address_;
  const RedisStoreSettings settings_;
  const std::string description_;
  StoreHealth health_;
  std::mutex poolMutex_;
  std::vector<std::unique_ptr<Link>> idle_;  // at most one per request thread
  std::once_flag persistenceChecked_;
};

}  // namespace server
