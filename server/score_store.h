// The score board's storage as the request handlers see it; SQLite and Redis implement it.
// Every method may be called from many request threads at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct BoardEntry {
  std::string name;
  std::int64_t score = 0;
  bool operator==(const BoardEntry&) const = default;
};

// A failed call (nullopt, false) means the store could not be reached or refused the change;
// the server answers 503 and the client tries again on its next cycle.
class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  // A new identifier, ten decimal digits without a leading zero, never handed out before.
  virtual std::optional<std::string> NewPlayerId() = 0;
  // Records one post and raises the name's best score; true once both are stored.
  virtual bool AddScore(const std::string& name, std::int64_t score) = 0;
  // Each name once with its best score, best first; equal scores in ascending byte order of
  // the name. At most limit entries.
  virtual std::optional<std::vector<BoardEntry>> Best(int limit) = 0;
  // Number of posts stored for a name (all of them, not only the best).
  virtual std::optional<std::int64_t> CountPosts(const std::string& name) = 0;
  // The audit trail: the latest accepted posts, oldest first, at most limit (fewer when the
  // store keeps only the latest, as the Redis stream does).
  virtual std::optional<std::vector<BoardEntry>> Posts(int limit) = 0;
};

}  // namespace server
