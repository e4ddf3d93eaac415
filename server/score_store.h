// The score server's SQLite database: handed-out player identifiers, every accepted post and
// each name's best score. Safe to use from many request threads at once.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct BoardEntry {
  std::string name;
  std::int64_t score = 0;
  bool operator==(const BoardEntry&) const = default;
};

class ScoreStore {
 public:
  // Opens or creates the database file in WAL mode; null (and error set) on failure.
  static std::unique_ptr<ScoreStore> Open(const std::filesystem::path& file, std::string& error);
  ~ScoreStore();
  ScoreStore(const ScoreStore&) = delete;
  ScoreStore& operator=(const ScoreStore&) = delete;

  // A new identifier (decimal digits) that was never handed out before; nullopt on a
  // database error.
  std::optional<std::string> NewPlayerId();
  // Records one post and raises the name's best score; false on a database error.
  bool AddScore(const std::string& name, std::int64_t score);
  // Each name once with its best score, best first (ties by name), at most limit entries.
  std::vector<BoardEntry> Best(int limit);
  // Number of posts stored for a name (all of them, not only the best).
  std::int64_t CountPosts(const std::string& name);

 private:
  explicit ScoreStore(sqlite3* db) : db_(db) {}
  bool Prepare(std::string& error);
  bool Step(sqlite3_stmt* statement);  // runs a statement to its end and resets it
  void LogError(const char* what) const;

  std::mutex mutex_;  // one connection, one request at a time
  sqlite3* db_;       // owned
  sqlite3_stmt* insertPlayer_ = nullptr;
  sqlite3_stmt* insertPost_ = nullptr;
  sqlite3_stmt* raiseBest_ = nullptr;
  sqlite3_stmt* selectBest_ = nullptr;
  sqlite3_stmt* countPosts_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  // The board as last read; dropped by every post, so reads between posts skip the query.
  std::optional<std::vector<BoardEntry>> bestCache_;
  int bestCacheLimit_ = 0;
};

}  // namespace server
