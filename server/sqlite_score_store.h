// The score store in one SQLite file (WAL mode): handed-out player identifiers, every accepted
// post and each name's best score. The default store: one process, no daemon.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "server/score_store.h"

namespace server {

class SqliteScoreStore final : public ScoreStore {
 public:
  // Opens or creates the database file in WAL mode; null (and error set) on failure.
  static std::unique_ptr<SqliteScoreStore> Open(const std::filesystem::path& file,
                                                std::string& error);
  ~SqliteScoreStore() override;
  SqliteScoreStore(const SqliteScoreStore&) = delete;
  SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

  std::optional<std::string> NewPlayerId() override;
  bool AddScore(const std::string& name, std::int64_t score) override;
  std::optional<std::vector<BoardEntry>> Best(int limit) override;
  std::optional<std::int64_t> CountPosts(const std::string& name) override;
  std::optional<std::vector<BoardEntry>> Posts(int limit) override;

 private:
  explicit SqliteScoreStore(sqlite3* db) : db_(db) {}
  bool Prepare(std::string& error);
  bool Step(sqlite3_stmt* statement);  // runs a statement to its end and resets it
  // Runs a (name, score) query with limit bound to ?1; nullopt on an error.
  std::optional<std::vector<BoardEntry>> ReadEntries(sqlite3_stmt* statement, int limit);
  void LogError(const char* what) const;

  std::mutex mutex_;  // one connection, one request at a time
  sqlite3* db_;       // owned
  sqlite3_stmt* insertPlayer_ = nullptr;
  sqlite3_stmt* insertPost_ = nullptr;
  sqlite3_stmt* raiseBest_ = nullptr;
  sqlite3_stmt* selectBest_ = nullptr;
  sqlite3_stmt* countPosts_ = nullptr;
  sqlite3_stmt* latestPosts_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  // The board as last read; dropped by every post, so reads between posts skip the query.
  // Sound only while this process is the file's one writer.
  std::optional<std::vector<BoardEntry>> bestCache_;
  int bestCacheLimit_ = 0;
};

}  // namespace server
