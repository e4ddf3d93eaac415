// Tests of the pomerin-server executable: options, a clean stop on SIGINT and SIGTERM, and
// several server processes sharing one Redis.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <csignal>
#include <set>

#include "engine/platform/http_client.h"
#include "engine/platform/md5.h"
#include "support/scratch_dir.h"
#include "tests/server/child_process.h"
#include "tests/server/redis_instance.h"

namespace server {
namespace {

using ::testing::HasSubstr;

constexpr const char* kKey = "141421356";
constexpr auto kStartTimeout = std::chrono::seconds(10);

class ServerProcessTest : public engine::ScratchDirTest {
 protected:
  // Runs the server with args to its end; its exit code.
  int Run(const std::vector<std::string>& args) {
    ChildProcess process;
    std::string error;
    EXPECT_TRUE(process.Start(POMERIN_SERVER_EXE, args, error)) << error;
    const int code = process.Wait();
    output_ = process.Output();
    return code;
  }
  // Starts a server on a free port with args and waits until it listens (null if it does not).
  std::unique_ptr<ChildProcess> StartServer(std::vector<std::string> args, int& port) {
    port = FreeLoopbackPort();
    args.insert(args.end(), {"--port", std::to_string(port)});
    auto process = std::make_unique<ChildProcess>();
    std::string error;
    EXPECT_TRUE(process->Start(POMERIN_SERVER_EXE, args, error)) << error;
    if (!process->WaitForOutput("Score server on", kStartTimeout)) {
      ADD_FAILURE() << "the server did not start: " << process->Output();
      return nullptr;
    }
    return process;
  }
  std::string output_;
};

TEST_F(ServerProcessTest, AnswersHelpAndRefusesBadOptions) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_THAT(output_, HasSubstr("--key DIGITS"));
  EXPECT_THAT(output_, HasSubstr("--store WHERE"));
  const std::vector<std::string> kBad[] = {
      {"--port", "0"},         {"--port", "80x"},
      {"--key", "12345"},      {"--db"},
      {"--verbose"},           {"--store", "mysql://db:3306"},
      {"--store", "redis://"}, {"--db", "a.sqlite", "--store", "sqlite:b.sqlite"}};
  for (const auto& args : kBad) EXPECT_EQ(Run(args), 2) << args[0] << " " << output_;
}

TEST_F(ServerProcessTest, ServesThenStopsCleanlyOnEitherSignal) {
  for (const int signal : {SIGTERM, SIGINT}) {
    int port = 0;
    auto process = StartServer({"--db", (dir_ / "scores.sqlite").string()}, port);
    ASSERT_TRUE(process);
    {
      httplib::Client client("127.0.0.1", port);
      auto answer = client.Get("/api/games/Pomerin/display.php");
      ASSERT_TRUE(answer) << process->Output();
      EXPECT_EQ(answer->status, 200);
    }
    process->Signal(signal);
    EXPECT_EQ(process->Wait(), 0) << process->Output();
    EXPECT_THAT(process->Output(), HasSubstr("Score server stopped"));
  }
  struct stat info {};  // the key was made beside the database, for its owner only
  ASSERT_EQ(stat((dir_ / "score_key").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ServerProcessTest, ServersOnOneRedisShareTheBoardAndTheIdentifiers) {
  RedisInstance redis(dir_ / "redis");
  std::string error;
  ASSERT_TRUE(redis.Start(error)) << error;
  int ports[2] = {};
  std::unique_ptr<ChildProcess> servers[2];
  for (int i = 0; i < 2; ++i) {
    servers[i] = StartServer({"--store", redis.url(), "--key", kKey}, ports[i]);
    ASSERT_TRUE(servers[i]);
  }
  httplib::Client a("127.0.0.1", ports[0]), b("127.0.0.1", ports[1]);
  const auto post = [](httplib::Client& client, const std::string& name, const std::string& score) {
    auto answer = client.Get("/api/games/Pomerin/addscore.php?&name=" + engine::EscapeUrl(name) +
                             "&score=" + score + "&hash=" + engine::Md5Hex(name + score + kKey));
    return answer ? answer->status : -1;
  };
  const auto board = [](httplib::Client& client) {
    auto answer = client.Get("/api/games/Pomerin/display.php");
    return answer && answer->status == 200 ? answer->body : "(no board)";
  };

  EXPECT_EQ(post(a, "Player1", "500"), 200);
  EXPECT_EQ(board(b), "Player1;500");  // at once, on the other server
  EXPECT_EQ(post(b, "Player2", "700"), 200);
  EXPECT_EQ(post(b, "Player1", "400"), 200);  // below its best: the best stays
  EXPECT_EQ(board(a), "Player2;700;Player1;500");

  std::set<std::string> ids;
  for (int i = 0; i < 40; ++i) {
    auto answer = (i % 2 ? a : b).Get("/api/games/Pomerin/getname.php");
    ASSERT_TRUE(answer && answer->status == 200);
    EXPECT_THAT(answer->body, ::testing::MatchesRegex("[1-9][0-9]{9}"));
    ids.insert(answer->body);
  }
  EXPECT_EQ(ids.size(), 40u);  // one counter and one key for both: never the same twice

  a.stop();
  b.stop();
  for (auto& server : servers) {
    server->Signal(SIGTERM);
    EXPECT_EQ(server->Wait(), 0) << server->Output();
  }
}

}  // namespace
}  // namespace server
