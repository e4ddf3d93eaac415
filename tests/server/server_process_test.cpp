// Tests of the pomerin-server executable: options, and a clean stop on SIGINT and SIGTERM.
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/scratch_dir.h"

extern char** environ;

namespace server {
namespace {

using ::testing::HasSubstr;

// A port that was free a moment ago (the kernel hands out a fresh one each time).
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class ServerProcessTest : public engine::ScratchDirTest {
 protected:
  // Starts the server with args, its output going to a file; returns its pid.
  pid_t Spawn(std::vector<std::string> args) {
    args.insert(args.begin(), POMERIN_SERVER_EXE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output().c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, POMERIN_SERVER_EXE, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    return pid;
  }
  int ExitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Output() const {
    std::ifstream in(output());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path output() const { return dir_ / "server.out"; }
};

TEST_F(ServerProcessTest, AnswersHelpAndRefusesBadOptions) {
  EXPECT_EQ(ExitCode(Spawn({"--help"})), 0);
  EXPECT_THAT(Output(), HasSubstr("--key DIGITS"));
  const std::vector<std::string> kBad[] = {
      {"--port", "0"}, {"--port", "80x"}, {"--key", "12345"}, {"--db"}, {"--verbose"}};
  for (const auto& args : kBad) EXPECT_EQ(ExitCode(Spawn(args)), 2) << args[0];
}

TEST_F(ServerProcessTest, ServesThenStopsCleanlyOnEitherSignal) {
  for (const int signal : {SIGTERM, SIGINT}) {
    const int port = FreePort();
    const pid_t pid =
        Spawn({"--port", std::to_string(port), "--db", (dir_ / "scores.sqlite").string()});
    httplib::Client client("127.0.0.1", port);
    auto answer = client.Get("/api/games/Pomerin/display.php");
    for (int i = 0; i < 1000 && !answer; ++i) {  // until it listens, at most 10 s
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      answer = client.Get("/api/games/Pomerin/display.php");
    }
    ASSERT_TRUE(answer) << Output();
    EXPECT_EQ(answer->status, 200);
    client.stop();
    kill(pid, signal);
    EXPECT_EQ(ExitCode(pid), 0) << Output();
    EXPECT_THAT(Output(), HasSubstr("Score server stopped"));
  }
  struct stat info {};  // the key was made beside the database, for its owner only
  ASSERT_EQ(stat((dir_ / "score_key").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace server
