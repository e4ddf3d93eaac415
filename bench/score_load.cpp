// Load program for the score server: many loopback clients posting and reading at once, for a
// bounded time and request count; then checks that every accepted post is in the database.
//   score_load [--clients N] [--seconds S] [--requests MAX]
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/http_client.h"
#include "engine/platform/md5.h"
#include "server/score_server.h"
#include "server/score_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kKey = "314159265";
constexpr int kMaxClients = 28;  // below the server's 32 workers: each client keeps a connection

struct ClientTally {
  long requests = 0;
  long failures = 0;
  long acceptedPosts = 0;
};

long Arg(int argc, char** argv, const char* name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == name) return std::strtol(argv[i + 1], nullptr, 10);
  return fallback;
}

// One client: a post, then a board read, over one kept-alive loopback connection.
void RunClient(int port, int index, Clock::time_point deadline, std::atomic<long>& budget,
               ClientTally& tally) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const std::string name = "Load" + std::to_string(index);
  for (long k = 0; Clock::now() < deadline && budget.fetch_sub(1) > 0; ++k) {
    std::string target;
    const bool post = k % 2 == 0;
    if (post) {
      const std::string score = std::to_string(k);
      target = "/api/games/Pomerin/addscore.php?&name=" + engine::EscapeUrl(name) +
               "&score=" + score + "&hash=" + engine::Md5Hex(name + score + kKey);
    } else {
      target = "/api/games/Pomerin/display.php";
    }
    auto result = client.Get(target);
    ++tally.requests;
    if (!result || result->status != 200) {
      ++tally.failures;
    } else if (post) {
      ++tally.acceptedPosts;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  const int clients = int(std::clamp(Arg(argc, argv, "--clients", 16), 1L, long(kMaxClients)));
  const double seconds = std::clamp(double(Arg(argc, argv, "--seconds", 5)), 1.0, 60.0);
  const long maxRequests = std::clamp(Arg(argc, argv, "--requests", 500000), 1L, 5000000L);

  char pattern[] = "/tmp/score-load-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path dir = pattern;
  std::string error;
  auto store = server::ScoreStore::Open(dir / "scores.sqlite", error);
  if (!store) {
    std::fprintf(stderr, "score_load: %s\n", error.c_str());
    return 1;
  }
  // The server logs one line per request, as in use; here to a file so the figures include it.
  std::FILE* log = std::fopen((dir / "server.log").c_str(), "w");
  std::mutex logMutex;
  server::ScoreServer scoreServer(*store, kKey, [&](const std::string& line) {
    std::lock_guard lock(logMutex);
    std::fprintf(log, "%s\n", line.c_str());
  });
  const int port = scoreServer.Bind("127.0.0.1", 0);
  std::thread serving([&] { scoreServer.Run(); });
  while (!scoreServer.running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::atomic<long> budget{maxRequests};
  std::vector<ClientTally> tallies(static_cast<std::size_t>(clients));
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<double>(seconds));
  for (int i = 0; i < clients; ++i)
    threads.emplace_back(RunClient, port, i, deadline, std::ref(budget),
                         std::ref(tallies[std::size_t(i)]));
  for (auto& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  scoreServer.Stop();
  serving.join();
  std::fclose(log);

  long requests = 0, failures = 0, missing = 0;
  for (int i = 0; i < clients; ++i) {
    const ClientTally& t = tallies[std::size_t(i)];
    requests += t.requests;
    failures += t.failures;
    const auto stored = store->CountPosts("Load" + std::to_string(i));
    if (stored != t.acceptedPosts) missing += std::labs(t.acceptedPosts - long(stored));
  }
  std::printf("score_load: %d clients, %ld requests in %.2f s: %.0f requests/s, %ld failed, "
              "%ld accepted posts missing from the database\n",
              clients, requests, elapsed, requests / elapsed, failures, missing);
  store.reset();
  std::filesystem::remove_all(dir);
  return failures == 0 && missing == 0 ? 0 : 1;
}
