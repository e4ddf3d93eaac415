// Test of the score server under abuse on loopback: idle connections, clients that trickle
// their requests, over-long targets and headers and a flood of bad digests beside the game's
// own requests, which must still be answered; a bad digest never reaches the store.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <future>

#include "engine/platform/http_client.h"
#include "engine/platform/md5.h"
#include "server/score_server.h"
#include "server/sqlite_score_store.h"
#include "support/scratch_dir.h"
#include "tests/server/server_abuse.h"

namespace server {
namespace {

using namespace std::chrono_literals;

// Counts the posts that reach the store.
class CountingStore final : public ScoreStore {
 public:
  explicit CountingStore(ScoreStore& store) : store_(store) {}
  std::optional<std::string> NewPlayerId() override { return store_.NewPlayerId(); }
  bool AddScore(const std::string& name, std::int64_t score) override {
    ++addScoreCalls;
    return store_.AddScore(name, score);
  }
  std::optional<std::vector<BoardEntry>> Best(int limit) override { return store_.Best(limit); }
  std::optional<std::int64_t> CountPosts(const std::string& name) override {
    return store_.CountPosts(name);
  }
  std::optional<std::vector<BoardEntry>> Posts(int limit) override { return store_.Posts(limit); }

  std::atomic<int> addScoreCalls{0};

 private:
  ScoreStore& store_;
};

class ServerAbuseTest : public engine::ScratchDirTest {
 protected:
  static constexpr const char* kKey = "271828182";
  // A valid request's bound: far above an answer's time on an unabused server, far below how
  // long the abuse goes on (a server without limits never answers within it).
  static constexpr auto kValidTimeout = 5s;

  void SetUp() override {
    ScratchDirTest::SetUp();
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    sqlite_ = SqliteScoreStore::Open(dir_ / "scores.sqlite", error);
    ASSERT_TRUE(sqlite_) << error;
    store_ = std::make_unique<CountingStore>(*sqlite_);
    server_ = std::make_unique<ScoreServer>(*store_, kKey, [](const std::string&) {});
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    // Connections made before the loop runs wait in the listen backlog.
    ended_ = std::async(std::launch::async, [this] { server_->Run(); });
  }
  void TearDown() override {
    // A stop that comes before the loop has started is lost, so it is repeated until Run ends.
    for (int attempt = 0; server_ && ended_.valid() && attempt < 500; ++attempt) {
      server_->Stop();
      if (ended_.wait_for(20ms) == std::future_status::ready) break;
    }
    ScratchDirTest::TearDown();
  }

  // The game's post and board read on one kept-alive connection; "" when both answered 200.
  std::string PostAndReadBoard(const std::string& name, int score) {
    httplib::Client client("127.0.0.1", port_);
    client.set_keep_alive(true);
    client.set_connection_timeout(kValidTimeout);
    client.set_read_timeout(kValidTimeout);
    client.set_write_timeout(kValidTimeout);
    const std::string scoreText = std::to_string(score);
    const auto post = client.Get("/api/games/Pomerin/addscore.php?&name=" +
                                 engine::EscapeUrl(name) + "&score=" + scoreText +
                                 "&hash=" + engine::Md5Hex(name + scoreText + kKey));
    if (!post) return "post: no answer (" + httplib::to_string(post.error()) + ")";
    if (post->status != 200) return "post: HTTP " + std::to_string(post->status);
    const auto board = client.Get("/api/games/Pomerin/display.php");
    if (!board) return "board: no answer (" + httplib::to_string(board.error()) + ")";
    if (board->status != 200) return "board: HTTP " + std::to_string(board->status);
    return "";
  }

  // Sends text on a new connection: the first line of the answer, "" when the server closed
  // the connection first or nothing came within 10 s.
  std::string FirstLineOfAnswer(const std::string& text) {
    const int fd = ConnectLoopback(port_, timeval{10, 0});
    std::string answer;
    if (fd >= 0) {
      ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
      char buffer[1024];
      for (ssize_t n; answer.find("\r\n") == answer.npos &&
                      (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, std::size_t(n));
      ::close(fd);
    }
    return answer.substr(0, answer.find("\r\n"));
  }

  std::unique_ptr<SqliteScoreStore> sqlite_;
  std::unique_ptr<CountingStore> store_;
  std::unique_ptr<ScoreServer> server_;
  int port_ = -1;
  std::future<void> ended_;
};

TEST_F(ServerAbuseTest, AnswersTheGameWhileIdleSlowOversizedAndBadlySignedClientsPress) {
  const AbuseMix mix;
  ServerAbuse abuse(port_, mix);
  // Every kind at work before the game asks: more held connections than the server has workers.
  ASSERT_TRUE(abuse.WaitFor(
      [&](const ServerAbuse& a) {
        return a.heldConnections() >= mix.idleConnections + mix.slowClients &&
               a.oversizedRefused() > 0 && a.badDigestsRefused() > 0;
      },
      30s))
      << "held " << abuse.heldConnections() << ", oversized refused " << abuse.oversizedRefused()
      << ", bad digests refused " << abuse.badDigestsRefused();

  constexpr int kRounds = 10;
  for (int round = 0; round < kRounds; ++round)
    ASSERT_EQ(PostAndReadBoard("Player7", round), "") << "round " << round;
  abuse.Stop();

  EXPECT_GT(abuse.droppedByServer(), 0);  // the server shed idle and slow connections
  EXPECT_EQ(store_->addScoreCalls, kRounds);  // no bad digest reached the store
  EXPECT_EQ(sqlite_->CountPosts("Player7"), kRounds);
  EXPECT_EQ(sqlite_->Best(99)->size(), 1u);
}

TEST_F(ServerAbuseTest, AnswersRequestsThatBreakABound) {
  const std::string board = "GET /api/games/Pomerin/display.php";
  const struct {
    const char* what;
    std::string request;
    const char* answer;
  } kCases[] = {
      // Read in full, as the line is within the byte budget; the connection stays usable.
      {"a 12 KiB target", board + "?x=" + std::string(12 * 1024, 'a') +
                              " HTTP/1.1\r\nHost: a\r\nConnection: close\r\n\r\n",
       "HTTP/1.1 414 URI Too Long"},
      // A request line that never ends: cut off 2 s after its first byte.
      {"a trickled request", board + "?name=Play", "HTTP/1.1 408 Request Timeout"},
      {"headers that never end", board + " HTTP/1.1\r\nHost: a\r\nX-Slow: 1",
       "HTTP/1.1 400 Bad Request"},
  };
  for (const auto& c : kCases) EXPECT_EQ(FirstLineOfAnswer(c.request), c.answer) << c.what;
  EXPECT_EQ(PostAndReadBoard("Player7", 5), "");
}

}  // namespace
}  // namespace server
