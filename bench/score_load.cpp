// Load program for the score server: pomerin-server processes on one store (a SQLite file, or a
// redis-server of its own), many loopback clients posting and reading at once for a bounded time
// and request count; then every post answered 200 is looked up in the store.
//   score_load [--store sqlite|redis] [--servers N] [--clients N] [--seconds S] [--requests MAX]
//              [--kill-redis] [--rounds R] [--abuse]
// Without --store it measures SQLite with one server and Redis with 1, 2 and 4. --kill-redis
// kills Redis a third into the run and starts it again on the same data half a second later.
// --abuse measures each row twice: as it is, and with hostile clients at every server beside
// it (idle and slow connections, oversized requests, a flood of bad digests).
#include <httplib.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/http_client.h"
#include "engine/platform/md5.h"
#include "server/store_location.h"
#include "tests/server/child_process.h"
#include "tests/server/redis_instance.h"
#include "tests/server/server_abuse.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kMaxClientsPerServer = 28;  // below a server's 32 workers: a client keeps one
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kRedisDownFor = std::chrono::milliseconds(500);

struct Settings {
  std::string store;  // "sqlite" or "redis"
  int servers = 1;
  int clients = 24;
  double seconds = 5;
  long maxRequests = 500000;
  bool killRedis = false;
  bool abuse = false;
};

struct ClientTally {
  long requests = 0;
  long failures = 0;
  long posts = 0;                    // sent, whatever the answer
  std::vector<long> acceptedScores;  // answered 200; each score once, rising

  std::string firstFailure;
  std::vector<float> latenciesMs;
};

struct Result {
  long requests = 0, failures = 0, lost = 0;
  double seconds = 0, p50 = 0, p99 = 0;
  bool ok = false;  // everything started and was checked
};

long Arg(int argc, char** argv, const char* name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == name) return std::strtol(argv[i + 1], nullptr, 10);
  return fallback;
}
std::string TextArg(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == name) return argv[i + 1];
  return {};
}
bool Flag(int argc, char** argv, const char* name) {
  return std::any_of(argv + 1, argv + argc, [&](const char* a) { return std::string(a) == name; });
}

// A fresh key per run: the servers and the clients share it, nothing else knows it.
std::string RandomKey() {
  std::random_device device;
  std::string key(9, '0');
  for (char& c : key) c = char('0' + device() % 10);
  return key;
}

std::string ClientName(int index) { return "Load" + std::to_string(index); }

// One client: a post, then a board read, over one kept-alive loopback connection.
void RunClient(int port, int index, const std::string& key, Clock::time_point deadline,
               std::atomic<long>& budget, ClientTally& tally) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_connection_timeout(std::chrono::seconds(2));
  client.set_read_timeout(std::chrono::seconds(5));
  const std::string name = ClientName(index);
  for (long k = 0; Clock::now() < deadline && budget.fetch_sub(1) > 0; ++k) {
    const bool post = k % 2 == 0;
    std::string target = "/api/games/Pomerin/display.php";
    const std::string score = std::to_string(k);
    if (post)
      target = "/api/games/Pomerin/addscore.php?&name=" + engine::EscapeUrl(name) +
               "&score=" + score + "&hash=" + engine::Md5Hex(name + score + key);
    const auto start = Clock::now();
    auto result = client.Get(target);
    tally.latenciesMs.push_back(
        std::chrono::duration<float, std::milli>(Clock::now() - start).count());
    ++tally.requests;
    if (!result || result->status != 200) {
      if (tally.failures++ == 0)
        tally.firstFailure = result ? "HTTP " + std::to_string(result->status) + " " + result->body
                                    : "no answer: " + httplib::to_string(result.error());
    } else if (post) {
      tally.acceptedScores.push_back(k);
    }
    tally.posts += post;
  }
}

// Posts answered 200 that the store does not hold: missing from its audit of every post, or
// above the name's best on the board. (A post answered 503 may still be stored; no matter.)
long CountLost(const server::StoreLocation& location, const std::vector<ClientTally>& tallies) {
  std::string error;
  auto store = server::OpenStore(location, error);
  if (!store) {
    std::fprintf(stderr, "score_load: cannot open the store to check it: %s\n", error.c_str());
    return -1;
  }
  long sent = 0;
  for (const ClientTally& t : tallies) sent += t.posts;
  const auto board = store->Best(int(tallies.size()));
  const auto audit = store->Posts(int(sent));
  if (!board || !audit) return -1;
  std::set<std::pair<std::string, long>> stored;
  for (const server::BoardEntry& post : *audit) stored.emplace(post.name, long(post.score));
  long lost = 0;
  for (std::size_t i = 0; i < tallies.size(); ++i) {
    const std::string name = ClientName(int(i));
    const auto& accepted = tallies[i].acceptedScores;
    for (long score : accepted) lost += !stored.contains({name, score});
    const auto entry =
        std::find_if(board->begin(), board->end(), [&](const auto& e) { return e.name == name; });
    const long best = entry == board->end() ? -1 : long(entry->score);
    if (!accepted.empty() && best < accepted.back()) ++lost;
  }
  return lost;
}

Result Measure(const Settings& settings, const fs::path& serverExe) {
  Result result;
  char pattern[] = "/tmp/score-load-XXXXXX";
  if (!mkdtemp(pattern)) return result;
  const fs::path dir = pattern;
  struct RemovedAtEnd {  // declared first, so it goes after Redis and the servers have stopped
    fs::path dir;
    ~RemovedAtEnd() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } scratch{dir};
  std::unique_ptr<server::RedisInstance> redis;
  server::StoreLocation location{server::StoreLocation::Kind::Sqlite, dir / "scores.sqlite", {}};
  std::string error;
  if (settings.store == "redis") {
    redis = std::make_unique<server::RedisInstance>(dir / "redis");
    if (!redis->Start(error)) {
      std::fprintf(stderr, "score_load: %s\n", error.c_str());
      return result;
    }
    location = {server::StoreLocation::Kind::Redis, {}, redis->address()};
  }
  const std::string key = RandomKey();
  std::vector<std::unique_ptr<server::ChildProcess>> servers;
  std::vector<int> ports;
  for (int i = 0; i < settings.servers; ++i) {
    const int port = server::FreeLoopbackPort();
    auto process = std::make_unique<server::ChildProcess>();
    const std::string store =
        settings.store == "redis" ? redis->url() : "sqlite:" + location.file.string();
    // The servers log one line per request, as in use; the figures include it.
    if (!process->Start(serverExe, {"--port", std::to_string(port), "--store", store, "--key", key},
                        error) ||
        !process->WaitForOutput("Score server on", kStartTimeout)) {
      std::fprintf(stderr, "score_load: a server did not start: %s%s\n", error.c_str(),
                   process->Output().c_str());
      return result;
    }
    servers.push_back(std::move(process));
    ports.push_back(port);
  }

  std::vector<std::unique_ptr<server::ServerAbuse>> abuse;
  if (settings.abuse) {
    const server::AbuseMix mix;
    for (int port : ports) {
      abuse.push_back(std::make_unique<server::ServerAbuse>(port, mix));
      abuse.back()->WaitFor(
          [&](const server::ServerAbuse& a) {
            return a.heldConnections() >= mix.idleConnections + mix.slowClients;
          },
          kStartTimeout);
    }
  }

  std::atomic<long> budget{settings.maxRequests};
  std::vector<ClientTally> tallies(static_cast<std::size_t>(settings.clients));
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  const auto length =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
  const auto deadline = start + length;
  for (int i = 0; i < settings.clients; ++i)
    threads.emplace_back(RunClient, ports[std::size_t(i) % ports.size()], i, std::cref(key),
                         deadline, std::ref(budget), std::ref(tallies[std::size_t(i)]));
  bool restarted = true;
  if (settings.killRedis) {
    std::this_thread::sleep_until(start + length / 3);
    redis->Kill();
    std::this_thread::sleep_for(kRedisDownFor);
    restarted = redis->Start(error);
    if (!restarted)
      std::fprintf(stderr, "score_load: Redis did not start again: %s\n", error.c_str());
  }
  for (auto& t : threads) t.join();
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  abuse.clear();
  bool crashed = false;
  for (auto& process : servers) {
    process->Signal(SIGTERM);
    const int exitCode = process->Wait();
    // The servers' own account of trouble: outages, store errors, a bad end.
    const std::string output = process->Output();
    if (exitCode != 0) {
      std::fprintf(
          stderr, "score_load: a server ended with %d:\n%s\n", exitCode,
          output.substr(output.size() - std::min<std::size_t>(output.size(), 4000)).c_str());
      crashed = true;
    }
    for (std::size_t at = output.find("[error]"); at != std::string::npos;
         at = output.find("[error]", at + 1))
      std::fprintf(stderr, "score_load: server: %s\n",
                   output.substr(at, output.find('\n', at) - at).c_str());
  }

  std::vector<float> latencies;
  for (const ClientTally& t : tallies) {
    if (!t.firstFailure.empty() && !settings.killRedis)
      std::fprintf(stderr, "score_load: a client's first failure: %s\n", t.firstFailure.c_str());
    result.requests += t.requests;
    result.failures += t.failures;
    latencies.insert(latencies.end(), t.latenciesMs.begin(), t.latenciesMs.end());
  }
  const auto percentile = [&](double p) {
    if (latencies.empty()) return 0.0;
    auto at = latencies.begin() + std::ptrdiff_t(p * double(latencies.size() - 1));
    std::nth_element(latencies.begin(), at, latencies.end());
    return double(*at);
  };
  result.p50 = percentile(0.50);
  result.p99 = percentile(0.99);
  result.lost = restarted ? CountLost(location, tallies) : -1;
  result.ok = result.lost >= 0 && !crashed;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);
  Settings base;
  base.clients = int(std::clamp(Arg(argc, argv, "--clients", base.clients), 1L, 1000L));
  base.seconds = std::clamp(double(Arg(argc, argv, "--seconds", 5)), 1.0, 60.0);
  base.maxRequests = std::clamp(Arg(argc, argv, "--requests", base.maxRequests), 1L, 5000000L);
  base.killRedis = Flag(argc, argv, "--kill-redis");
  const bool abuse = Flag(argc, argv, "--abuse");
  const std::string store = TextArg(argc, argv, "--store");
  if (!store.empty() && store != "sqlite" && store != "redis") {
    std::fprintf(stderr, "score_load: --store is sqlite or redis\n");
    return 2;
  }

  std::vector<Settings> runs;
  if (store.empty() && !base.killRedis) {
    for (const auto& [kind, servers] :
         {std::pair{"sqlite", 1}, {"redis", 1}, {"redis", 2}, {"redis", 4}}) {
      Settings s = base;
      s.store = kind;
      s.servers = servers;
      runs.push_back(s);
    }
  } else {
    Settings s = base;
    s.store = base.killRedis ? "redis" : store;
    s.servers = int(std::clamp(Arg(argc, argv, "--servers", 1), 1L, 16L));
    runs.push_back(s);
  }
  if (abuse) {
    std::vector<Settings> twins;
    for (Settings s : runs) {
      twins.push_back(s);
      s.abuse = true;
      twins.push_back(s);
    }
    runs = twins;
  }
  for (const Settings& s : runs) {
    // The SQLite server keeps its board in memory between posts: one writer per file only.
    if ((s.store == "sqlite" && s.servers > 1) || s.clients > kMaxClientsPerServer * s.servers) {
      std::fprintf(stderr,
                   "score_load: at most %d clients per server, and SQLite with one server\n",
                   kMaxClientsPerServer);
      return 2;
    }
  }

  // Rounds run the rows in turn, so a change in the machine's other load touches every row
  // alike; the summary gives each row's median.
  const int rounds = int(std::clamp(Arg(argc, argv, "--rounds", 1), 1L, 9L));
  const fs::path serverExe = fs::read_symlink("/proc/self/exe").parent_path() / "pomerin-server";
  const auto print = [](const char* what, const Settings& s, const Result& r, double rate) {
    std::printf("%-7s %-7s %7d %7d %9ld %9.0f %7.2f %7.2f %7ld %5ld%s%s\n", what, s.store.c_str(),
                s.servers, s.clients, r.requests, rate, r.p50, r.p99, r.failures, r.lost,
                s.killRedis ? "  (Redis killed mid-run)" : "", s.abuse ? "  (abuse beside it)" : "");
    std::fflush(stdout);
  };
  std::printf("%-7s %-7s %7s %7s %9s %9s %7s %7s %7s %5s\n", "run", "store", "servers", "clients",
              "requests", "req/s", "p50 ms", "p99 ms", "failed", "lost");
  bool ok = true;
  std::vector<std::vector<Result>> results(runs.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const Result r = Measure(runs[i], serverExe);
      results[i].push_back(r);
      print(std::to_string(round + 1).c_str(), runs[i], r, r.requests / std::max(r.seconds, 1e-9));
      // Failures are expected while Redis is down; a lost post never is.
      ok = ok && r.ok && r.lost == 0 && (runs[i].killRedis || r.failures == 0);
    }
  }
  if (rounds > 1) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const auto median = [&](auto field) {
        std::vector<double> values;
        for (const Result& r : results[i]) values.push_back(field(r));
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
      };
      Result sum;  // medians, but failures and losses of all rounds added up
      for (const Result& r : results[i]) {
        sum.failures += r.failures;
        sum.lost += std::max(r.lost, 0L);
      }
      sum.requests = long(median([](const Result& r) { return double(r.requests); }));
      sum.p50 = median([](const Result& r) { return r.p50; });
      sum.p99 = median([](const Result& r) { return r.p99; });
      print("median", runs[i], sum,
            median([](const Result& r) { return r.requests / std::max(r.seconds, 1e-9); }));
    }
  }
  return ok ? 0 : 1;
}
