// The Redis score store: its keys, the post transaction, the board range and the identifier
// counter, over a pool of connections guarded by the outage tracking.
#include "server/redis_score_store.h"

#include <hiredis.h>

#include <charconv>
#include <random>

#include "engine/platform/log.h"
#include "server/id_permutation.h"

namespace server {

namespace {

// Every key of the game carries the hash tag {Pomerin}: on a Redis Cluster they share one slot,
// so the post transaction stays on one shard.
constexpr std::string_view kBestKey = "{Pomerin}:best";    // sorted set: name, minus best score
constexpr std::string_view kPostsKey = "{Pomerin}:posts";  // stream: name, score per post
constexpr std::string_view kPostCountsKey = "{Pomerin}:post-counts";    // hash: name, posts
constexpr std::string_view kPlayerCountKey = "{Pomerin}:player-count";  // identifiers given
constexpr std::string_view kPlayerKeyKey = "{Pomerin}:player-id-key";   // the permutation key

// Identifiers are ten digits without a leading zero, as the SQLite store gives them.
constexpr std::uint64_t kFirstId = 1'000'000'000;
constexpr std::uint64_t kIdCount = 9'000'000'000;

constexpr int kPostsPage = 1000;  // audit entries per read: each read stays short

std::string RandomHex(int bytes) {
  std::random_device device;
  std::uniform_int_distribution<int> nibble(0, 15);
  std::string text(std::size_t(2 * bytes), '0');
  for (char& c : text) c = "0123456789abcdef"[nibble(device)];
  return text;
}

std::string_view Text(const redisReply* reply) { return {reply->str, reply->len}; }

bool ParseInteger(std::string_view text, std::int64_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

struct RedisScoreStore::Link {
  std::unique_ptr<RedisConnection> connection;
  std::uint64_t generation;
  IdPermutation ids;
};

RedisScoreStore::RedisScoreStore(RedisAddress address, RedisStoreSettings settings)
    : address_(std::move(address)),
      settings_(settings),
      description_(ToUrl(address_)),
      health_(description_, settings.retryInterval) {
  // One connection now, so a Redis that is away, or keeps no append-only file, shows in the log
  // at start rather than at the first request.
  WithLink([](Link&, std::string&) { return true; });
}

RedisScoreStore::~RedisScoreStore() = default;

std::unique_ptr<RedisScoreStore::Link> RedisScoreStore::TakeIdle() {
  std::lock_guard lock(poolMutex_);
  while (!idle_.empty()) {
    std::unique_ptr<Link> link = std::move(idle_.back());
    idle_.pop_back();
    if (link->generation == health_.generation()) return link;
  }
  return nullptr;
}

std::unique_ptr<RedisScoreStore::Link> RedisScoreStore::Connect(std::string& error) {
  const std::uint64_t generation = health_.generation();
  auto connection =
      RedisConnection::Open(address_, settings_.connectTimeout, settings_.commandTimeout, error);
  if (!connection) return nullptr;
  // The first server to come makes the permutation key; every later one, and every process,
  // reads that same key, so all of them turn the shared counter into the same identifiers.
  const std::string proposed = RandomHex(16);
  const auto replies =
      connection->Run({{"SET", kPlayerKeyKey, proposed, "NX"}, {"GET", kPlayerKeyKey}}, error);
  if (replies.empty()) return nullptr;
  if (replies[1]->type != REDIS_REPLY_STRING) {
    error = "the identifier key was not stored";
    return nullptr;
  }
  std::call_once(persistenceChecked_, [&] {
    // Refused on managed services that hide CONFIG; then nothing is known, nothing is said.
    std::string ignored;
    const auto config = connection->Run({{"CONFIG", "GET", "appendonly"}}, ignored);
    if (!config.empty() && config[0]->type == REDIS_REPLY_ARRAY && config[0]->elements == 2 &&
        Text(config[0]->element[1]) == "no")
      engine::log::Warn(
          "Redis at {} keeps no append-only file: posts it answered since its last snapshot "
          "are lost if it stops; set appendonly yes",
          description_);
  });
  if (connection->broken()) {
    error = "the connection broke while it was set up";
    return nullptr;
  }
  return std::make_unique<Link>(Link{std::move(connection), generation,
                                     IdPermutation(std::string(Text(replies[1].get())), kIdCount)});
}

template <class Use>
bool RedisScoreStore::WithLink(Use&& use) {
  const StoreHealth::Attempt attempt = health_.Begin();
  if (attempt.kind == StoreHealth::Kind::Refused) return false;
  std::string error;
  std::unique_ptr<Link> link = TakeIdle();
  const bool pooled = link != nullptr;
  if (!link) link = Connect(error);
  bool ok = link && use(*link, error);
  // Redis may have closed a pooled connection while it sat idle (its idle timeout, a restart):
  // one more try on a new connection, which fails at once if Redis is really away. Not after a
  // timeout: that Redis is slow, and a second wait would double the time to the 503.
  if (!ok && pooled && link->connection->broken() && !link->connection->timedOut()) {
    link = Connect(error);
    ok = link && use(*link, error);
  }
  if (ok)
    health_.Succeeded(attempt);
  else
    health_.Failed(attempt, error);
  if (link && !link->connection->broken()) {
    std::lock_guard lock(poolMutex_);
    if (link->generation == health_.generation()) idle_.push_back(std::move(link));
  }
  return ok;
}

std::optional<std::string> RedisScoreStore::NewPlayerId() {
  std::optional<std::string> id;
  WithLink([&](Link& link, std::string& error) {
    const auto replies = link.connection->Run({{"INCR", kPlayerCountKey}}, error);
    if (replies.empty()) return false;
    const long long count = replies[0]->integer;  // 1 for the first identifier
    if (replies[0]->type != REDIS_REPLY_INTEGER || count < 1 || std::uint64_t(count) > kIdCount) {
      error = "the identifier counter is used up or broken";
      return false;
    }
    id = std::to_string(kFirstId + link.ids(std::uint64_t(count - 1)));
    return true;
  });
  return id;
}

bool RedisScoreStore::AddScore(const std::string& name, std::int64_t score) {
  // Stored negated: the range then ascends, and equal scores come in ascending name order,
  // the order the SQLite board has (a descending range would order ties by name backwards).
  const std::string negated = std::to_string(-score);
  const std::string scoreText = std::to_string(score);
  const std::string auditLength = std::to_string(settings_.auditLength);
  return WithLink([&](Link& link, std::string& error) {
    // One transaction: the best, the audit entry and the count are stored together or not at
    // all, and the answer comes only after Redis has applied them.
    const auto replies = link.connection->Run(
        {{"MULTI"},
         {"ZADD", kBestKey, "LT", negated, name},
         {"XADD", kPostsKey, "MAXLEN", "~", auditLength, "*", "name", name, "score", scoreText},
         {"HINCRBY", kPostCountsKey, name, "1"},
         {"EXEC"}},
        error);
    if (replies.empty()) return false;
    if (replies.back()->type != REDIS_REPLY_ARRAY || replies.back()->elements != 3) {
      error = "the post's transaction was not applied";
      return false;
    }
    return true;
  });
}

std::optional<std::vector<BoardEntry>> RedisScoreStore::Best(int limit) {
  std::optional<std::vector<BoardEntry>> board;
  if (limit <= 0) return std::vector<BoardEntry>{};
  const std::string last = std::to_string(limit - 1);
  WithLink([&](Link& link, std::string& error) {
    const auto replies =
        link.connection->Run({{"ZRANGE", kBestKey, "0", last, "WITHSCORES"}}, error);
    if (replies.empty()) return false;
    const redisReply* range = replies[0].get();
    std::vector<BoardEntry> entries;
    entries.reserve(range->elements / 2);
    for (std::size_t i = 0; i + 1 < range->elements; i += 2) {
      std::int64_t negated = 0;
      if (!ParseInteger(Text(range->element[i + 1]), negated)) {
        error = "a board score is not a whole number";
        return false;
      }
      entries.push_back({std::string(Text(range->element[i])), -negated});
    }
    board = std::move(entries);
    return true;
  });
  return board;
}

std::optional<std::int64_t> RedisScoreStore::CountPosts(const std::string& name) {
  std::optional<std::int64_t> count;
  WithLink([&](Link& link, std::string& error) {
    const auto replies = link.connection->Run({{"HGET", kPostCountsKey, name}}, error);
    if (replies.empty()) return false;
    std::int64_t value = 0;
    if (replies[0]->type == REDIS_REPLY_STRING && !ParseInteger(Text(replies[0].get()), value)) {
      error = "a post count is not a whole number";
      return false;
    }
    count = value;  // no field: no post yet
    return true;
  });
  return count;
}

std::optional<std::vector<BoardEntry>> RedisScoreStore::Posts(int limit) {
  std::optional<std::vector<BoardEntry>> posts;
  WithLink([&](Link& link, std::string& error) {
    std::vector<BoardEntry> newestFirst;
    std::string end = "+";
    while (int(newestFirst.size()) < limit) {
      const std::string count =
          std::to_string(std::min(kPostsPage, limit - int(newestFirst.size())));
      const auto replies =
          link.connection->Run({{"XREVRANGE", kPostsKey, end, "-", "COUNT", count}}, error);
      if (replies.empty()) return false;
      const redisReply* page = replies[0].get();
      if (page->type != REDIS_REPLY_ARRAY || page->elements == 0) break;
      for (std::size_t i = 0; i < page->elements; ++i) {
        const redisReply* entry = page->element[i];  // [id, [field, value, ...]]
        if (entry->type != REDIS_REPLY_ARRAY || entry->elements != 2 ||
            entry->element[1]->type != REDIS_REPLY_ARRAY) {
          error = "an audit entry is malformed";
          return false;
        }
        BoardEntry post;
        bool named = false, scored = false;
        const redisReply* fields = entry->element[1];
        for (std::size_t f = 0; f + 1 < fields->elements; f += 2) {
          const std::string_view field = Text(fields->element[f]);
          if (field == "name") {
            post.name = Text(fields->element[f + 1]);
            named = true;
          } else if (field == "score") {
            scored = ParseInteger(Text(fields->element[f + 1]), post.score);
          }
        }
        if (!named || !scored) {
          error = "an audit entry lacks its name or score";
          return false;
        }
        newestFirst.push_back(std::move(post));
      }
      // The next page ends just before the oldest entry of this one.
      end = "(" + std::string(Text(page->element[page->elements - 1]->element[0]));
    }
    posts.emplace(newestFirst.rbegin(), newestFirst.rend());
    return true;
  });
  return posts;
}

}  // namespace server
