// Test of the server's listen backlog: a burst of connections is queued for the workers, none
// has its SYN dropped (which cost a client a second or more before it could connect).
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "server/score_server.h"
#include "server/sqlite_score_store.h"
#include "support/scratch_dir.h"

namespace server {
namespace {

using ListenBacklogTest = engine::ScratchDirTest;

TEST_F(ListenBacklogTest, QueuesABurstOfConnectionsBeforeAnyIsAccepted) {
  std::string error;
  auto store = SqliteScoreStore::Open(dir_ / "scores.sqlite", error);
  ASSERT_TRUE(store) << error;
  ScoreServer scoreServer(*store, "271828182", [](const std::string&) {});
  const int port = scoreServer.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  // Not run: nothing accepts, so every connection must wait in the backlog.

  constexpr int kConnections = 64;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::vector<pollfd> pending;
  for (int i = 0; i < kConnections; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(fd, 0);
    const int result = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ASSERT_TRUE(result == 0 || errno == EINPROGRESS);
    pending.push_back({fd, POLLOUT, 0});
  }
  // A dropped SYN is sent again after 1 s and 3 s; waiting past that would only hide it.
  int connected = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
  while (connected < kConnections && std::chrono::steady_clock::now() < deadline) {
    if (poll(pending.data(), pending.size(), 100) <= 0) continue;
    for (pollfd& p : pending) {
      if (p.fd < 0 || !p.revents) continue;
      int socketError = 0;
      socklen_t length = sizeof socketError;
      getsockopt(p.fd, SOL_SOCKET, SO_ERROR, &socketError, &length);
      EXPECT_EQ(socketError, 0);
      close(p.fd);
      p.fd = -1;
      ++connected;
    }
  }
  for (const pollfd& p : pending)
    if (p.fd >= 0) close(p.fd);
  EXPECT_EQ(connected, kConnections);
}

}  // namespace
}  // namespace server
