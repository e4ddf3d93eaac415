// The hostile clients of ServerAbuse, on raw loopback sockets (and cpp-httplib for the flood).
#include "tests/server/server_abuse.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/platform/md5.h"

namespace server {

namespace {

constexpr int kSliceMs = 50;  // an idle or slow client looks at its connection this often
constexpr timeval kSocketTimeout{5, 0};

// True once the server has closed (or reset) the connection; waits up to timeoutMs for it,
// reading away whatever it answered first.
bool ServerClosed(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0) return true;
    if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
  }
}

bool SendAll(int fd, const std::string& text) {
  for (std::size_t sent = 0; sent < text.size();) {
    const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += std::size_t(n);
  }
  return true;
}

std::vector<std::string> OversizedRequests() {
  const std::string board = "GET /api/games/Pomerin/display.php";
  std::string manyHeaders = board + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (int i = 0; i < 2000; ++i)
    manyHeaders += "X-Filler-" + std::to_string(i) + ": " + std::string(80, 'h') + "\r\n";
  return {board + "?x=" + std::string(12 * 1024, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
          board + "?x=" + std::string(1 << 20, 'a') + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
          manyHeaders + "\r\n"};
}

}  // namespace

int ConnectLoopback(int port, timeval timeout) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(std::uint16_t(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

ServerAbuse::ServerAbuse(int port, AbuseMix mix)
    : port_(port), mix_(mix), end_(std::chrono::steady_clock::now() + mix.cap) {
  for (int i = 0; i < mix_.idleConnections; ++i) threads_.emplace_back([this] { Hold(false); });
  for (int i = 0; i < mix_.slowClients; ++i) threads_.emplace_back([this] { Hold(true); });
  for (int i = 0; i < mix_.oversizedClients; ++i) threads_.emplace_back([this] { SendOversized(); });
  for (int i = 0; i < mix_.badDigestClients; ++i) threads_.emplace_back([this] { PostBadDigests(); });
}

ServerAbuse::~ServerAbuse() { Stop(); }

void ServerAbuse::Stop() {
  stop_ = true;
  for (auto& thread : threads_)
    if (thread.joinable()) thread.join();
}

bool ServerAbuse::WaitFor(const std::function<bool(const ServerAbuse&)>& done,
                          std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return done(*this); });
}

void ServerAbuse::Count(std::atomic<long>& counter) {
  ++counter;
  { const std::lock_guard lock(mutex_); }  // a waiter between its check and its wait sees it
  changed_.notify_all();
}

bool ServerAbuse::running() const {
  return !stop_ && std::chrono::steady_clock::now() < end_;
}

void ServerAbuse::Hold(bool trickle) {
  const std::string line = "GET /api/games/Pomerin/display.php?name=";
  for (long i = 0; i < mix_.connectionsPerThread && running(); ++i) {
    const int fd = ConnectLoopback(port_, kSocketTimeout);
    if (fd < 0) continue;
    Count(held_);
    for (std::size_t sent = 0; running(); ++sent) {
      if (ServerClosed(fd, kSliceMs)) {
        Count(dropped_);
        break;
      }
      const char next = sent < line.size() ? line[sent] : 'a';
      if (trickle && ::send(fd, &next, 1, MSG_NOSIGNAL) != 1) {
        Count(dropped_);
        break;
      }
    }
    ::close(fd);
  }
}

void ServerAbuse::SendOversized() {
  const std::vector<std::string> requests = OversizedRequests();
  for (long i = 0; i < mix_.connectionsPerThread && running(); ++i) {
    const int fd = ConnectLoopback(port_, kSocketTimeout);
    if (fd < 0) continue;
    const bool sentAll = SendAll(fd, requests[std::size_t(i) % requests.size()]);
    char status[13] = {};
    const ssize_t n = ::recv(fd, status, sizeof status - 1, MSG_WAITALL);
    // Refused: a 4xx answer, or the server cut the request off.
    const bool answered4xx = n == 12 && std::string_view(status, 10) == "HTTP/1.1 4";
    if (answered4xx || (!sentAll && n <= 0)) Count(oversizedRefused_);
    ::close(fd);
  }
}

void ServerAbuse::PostBadDigests() {
  httplib::Client client("127.0.0.1", port_);
  client.set_keep_alive(true);
  client.set_connection_timeout(std::chrono::seconds(5));
  client.set_read_timeout(std::chrono::seconds(5));
  for (long k = 0; k < mix_.connectionsPerThread * 10 && running(); ++k) {
    const std::string name = "Flood" + std::to_string(k % 100);
    const std::string score = std::to_string(k);
    // The key is nine digits, so this text is never it.
    const std::string hash = engine::Md5Hex(name + score + "not the key");
    auto result = client.Get("/api/games/Pomerin/addscore.php?&name=" + name + "&score=" + score +
                             "&hash=" + hash);
    if (result && result->status == 403) Count(badDigestsRefused_);
  }
}

}  // namespace server
