// SQLite storage of the score server: schema, WAL set-up and bound-parameter statements.
#include "server/sqlite_score_store.h"

#include <random>

#include "engine/platform/log.h"

namespace server {

namespace {

// Stores players, posts and best scores over one SQLite connection that the request threads share
// under mutex_. Open creates the schema and has Prepare compile the statements, which are then
// reused until the destructor, so each use has to leave its statement reset. AddScore writes the
// post and the best score in one transaction and drops the cached board; the next Best reads it
// again.
constexpr const char* kSchema = R"sql(
  PRAGMA journal_mode = WAL;
  PRAGMA synchronous = NORMAL;
  CREATE TABLE IF NOT EXISTS players (
    id TEXT PRIMARY KEY,
    created_at INTEGER NOT NULL DEFAULT (strftime('%s', 'now')));
  CREATE TABLE IF NOT EXISTS posts (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    posted_at INTEGER NOT NULL DEFAULT (strftime('%s', 'now')));
  CREATE INDEX IF NOT EXISTS posts_by_name ON posts (name);
  CREATE TABLE IF NOT EXISTS best (
    name TEXT PRIMARY KEY,
    score INTEGER NOT NULL);
  CREATE INDEX IF NOT EXISTS best_by_score ON best (score DESC, name);
)sql";

// Identifiers are ten digits without a leading zero, random so they cannot be guessed in order.
std::string RandomId(std::mt19937_64& random) {
  // Both bounds are inclusive and ten digits long, which rules out a leading zero. The upper one
  // does not fit in 32 bits.
  std::uniform_int_distribution<std::int64_t> id(1'000'000'000, 9'999'999'999);
  return std::to_string(id(random));
}

}  // namespace

// The schema has to run before Prepare, because SQLite looks up the tables when it compiles a
// statement. On every failure path the store's destructor closes the connection.
std::unique_ptr<SqliteScoreStore> SqliteScoreStore::Open(const std::filesystem::path& file,
                                                         std::string& error) {
  sqlite3* db = nullptr;
  // SQLITE_OPEN_NOMUTEX turns off SQLite's own lock on the connection, so once the store is
  // shared, each use of db_ must hold mutex_.
  const int opened = sqlite3_open_v2(
      file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // Takes ownership before the result is checked: a failed open usually still returns a handle,
  // and that must be closed too.
  std::unique_ptr<SqliteScoreStore> store(new SqliteScoreStore(db));
  if (opened != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 5000);  // another process (a second server, a check) may hold it
  char* message = nullptr;
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
    error = message ? message : "cannot create the tables";
    sqlite3_free(message);
    return nullptr;
  }
  if (!store->Prepare(error)) return nullptr;
  return store;
}

// If one statement fails to compile, the later ones stay null, which the destructor can handle.
bool SqliteScoreStore::Prepare(std::string& error) {
  // raiseBest_ only ever raises: with 500 stored, a post of 300 changes nothing and one of 700
  // replaces it. latestPosts_ takes the newest rows first and then turns them round: with ids 1 to
  // 5 and a limit of 3, the inner query gives 5, 4, 3 and the outer one 3, 4, 5.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&insertPlayer_, "INSERT OR IGNORE INTO players (id) VALUES (?1)"},
      {&insertPost_, "INSERT INTO posts (name, score) VALUES (?1, ?2)"},
      {&raiseBest_,
       "INSERT INTO best (name, score) VALUES (?1, ?2) "
       "ON CONFLICT (name) DO UPDATE SET score = excluded.score WHERE excluded.score > score"},
      {&selectBest_, "SELECT name, score FROM best ORDER BY score DESC, name LIMIT ?1"},
      {&countPosts_, "SELECT COUNT(*) FROM posts WHERE name = ?1"},
      {&latestPosts_,
       "SELECT name, score FROM (SELECT id, name, score FROM posts ORDER BY id DESC LIMIT ?1) "
       "ORDER BY id"},
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
  };
  for (auto [target, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

// Statements go first, since sqlite3_close refuses to close a connection that still has some.
// Finalizing a null statement does nothing.
SqliteScoreStore::~SqliteScoreStore() {
  for (sqlite3_stmt* s : {insertPlayer_, insertPost_, raiseBest_, selectBest_, countPosts_,
                          latestPosts_, begin_, commit_, rollback_})
    sqlite3_finalize(s);
  sqlite3_close(db_);
}

// The reset makes the statement ready to be bound again; without it the next bind would fail. The
// caller must hold mutex_.
bool SqliteScoreStore::Step(sqlite3_stmt* statement) {
  const int result = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return result == SQLITE_DONE || result == SQLITE_ROW;
}

void SqliteScoreStore::LogError(const char* what) const {
  engine::log::Error("Score database: {}: {}", what, sqlite3_errmsg(db_));
}

std::optional<std::string> SqliteScoreStore::NewPlayerId() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::lock_guard lock(mutex_);
  // The range has 9,000,000,000 values, so a clash is rare; the limit keeps the loop from holding
  // the mutex without end.
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string id = RandomId(random);
    sqlite3_bind_text(insertPlayer_, 1, id.data(), int(id.size()), SQLITE_TRANSIENT);
    if (!Step(insertPlayer_)) {
      LogError("cannot record a player");
      return std::nullopt;
    }
    // Read under the same lock as the insert, because another thread's insert on this connection
    // would replace the count.
    if (sqlite3_changes(db_) == 1) return id;  // 0: the identifier was taken; draw again
  }
  engine::log::Error("Score database: no free player identifier after 8 draws");
  return std::nullopt;
}

bool SqliteScoreStore::AddScore(const std::string& name, std::int64_t score) {
  std::lock_guard lock(mutex_);
  // BEGIN IMMEDIATE takes the write lock at once, so any wait for another process happens here and
  // not halfway through the post.
  if (!Step(begin_)) {
    LogError("cannot begin a post");
    return false;
  }
  bool ok = true;
  for (sqlite3_stmt* statement : {insertPost_, raiseBest_}) {
    sqlite3_bind_text(statement, 1, name.data(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(statement, 2, score);
    // After a failed insert the second statement is bound but not run; the next post overwrites
    // its bindings.
    ok = ok && Step(statement);
  }
  if (ok) ok = Step(commit_);
  if (!ok) {
    // Logged before the rollback, whose own outcome would replace SQLite's error message.
    LogError("cannot store a post");
    // A failed COMMIT can leave the transaction open, and then the next BEGIN would fail. The
    // result is ignored because SQLite may already have rolled back by itself.
    Step(rollback_);
    return false;
  }
  // Only a committed post gets here; after a rollback the board is unchanged and the cache still
  // holds.
  bestCache_.reset();
  return true;
}

std::optional<std::vector<BoardEntry>> SqliteScoreStore::Best(int limit) {
  std::lock_guard lock(mutex_);
  // The cache answers only for the limit it was read with. A different limit runs the query and
  // takes its place.
  if (bestCache_ && bestCacheLimit_ == limit) return *bestCache_;
  auto entries = ReadEntries(selectBest_, limit);
  if (!entries) {
    LogError("cannot read the board");
    return std::nullopt;
  }
  bestCache_ = entries;
  bestCacheLimit_ = limit;
  return entries;
}

std::optional<std::vector<BoardEntry>> SqliteScoreStore::Posts(int limit) {
  std::lock_guard lock(mutex_);
  auto entries = ReadEntries(latestPosts_, limit);
  if (!entries) LogError("cannot read the posts");
  return entries;
}

std::optional<std::vector<BoardEntry>> SqliteScoreStore::ReadEntries(sqlite3_stmt* statement,
                                                                     int limit) {
  std::vector<BoardEntry> entries;
  sqlite3_bind_int(statement, 1, limit);
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    // The text belongs to SQLite and is valid only until the next step or reset, so each name is
    // copied.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const int bytes = sqlite3_column_bytes(statement, 0);
    entries.push_back(
        {std::string(text ? text : "", std::size_t(bytes)), sqlite3_column_int64(statement, 1)});
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  // Rows read before an error are thrown away, so a caller gets the full result or nullopt.
  if (result != SQLITE_DONE) return std::nullopt;
  return entries;
}

std::optional<std::int64_t> SqliteScoreStore::CountPosts(const std::string& name) {
  std::lock_guard lock(mutex_);
  sqlite3_bind_text(countPosts_, 1, name.data(), int(name.size()), SQLITE_TRANSIENT);
  std::optional<std::int64_t> count;
  // COUNT(*) gives a row even for an unknown name, so that case returns 0, and nullopt means an
  // error.
  if (sqlite3_step(countPosts_) == SQLITE_ROW)
    count = sqlite3_column_int64(countPosts_, 0);
  else
    LogError("cannot count posts");
  sqlite3_reset(countPosts_);
  sqlite3_clear_bindings(countPosts_);
  return count;
}

}  // namespace server
