// pomerin-server: the score board's HTTP server on a SQLite file or a shared Redis, stopped by
// SIGINT or SIGTERM.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/platform/log.h"
#include "online/score_defaults.h"
#include "online/score_key.h"
#include "server/score_server.h"
#include "server/server_options.h"

namespace {

namespace fs = std::filesystem;
namespace score = game::score;

// The game's private data directory, as SDL's preference path gives it on Linux.
fs::path DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const fs::path base = xdg && fs::path(xdg).is_absolute() ? fs::path(xdg)
                        : home                             ? fs::path(home) / ".local/share"
                                                           : fs::path(".");
  return base / "Brindle" / "Pomerin";
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN);  // a client that hung up must not end the server
  std::string error;
  const auto options = server::ParseServerOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "pomerin-server: %s\n%s", error.c_str(),
                 server::ServerUsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(server::ServerUsageText().c_str(), stdout);
    return 0;
  }

  const server::StoreLocation location = options->store.value_or(server::StoreLocation{
      server::StoreLocation::Kind::Sqlite, DefaultDataDir() / score::kDatabaseFileName, {}});
  const bool sqlite = location.kind == server::StoreLocation::Kind::Sqlite;
  std::error_code ec;
  if (sqlite && location.file.has_parent_path())
    fs::create_directories(location.file.parent_path(), ec);
  const fs::path keyDir = sqlite ? location.file.parent_path() : DefaultDataDir();
  const std::string key = options->key.empty()
                              ? score::LoadOrCreateScoreKey(keyDir / score::kKeyFileName)
                              : options->key;
  if (key.empty()) return 1;  // already logged

  // Signals are taken by one waiting thread; every other thread (the workers) blocks them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  auto store = server::OpenStore(location, error);
  if (!store) {
    engine::log::Error("Cannot open the score store {}: {}", server::Describe(location), error);
    return 1;
  }
  server::ScoreServer scoreServer(*store, key);
  const int port = scoreServer.Bind(options->host, options->port);
  if (port < 0) {
    engine::log::Error("Cannot listen on {}:{}", options->host, options->port);
    return 1;
  }
  engine::log::Info("Score server on http://{}:{}, store {}", options->host, port,
                    server::Describe(location));

  std::atomic<bool> served{false};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    if (served) return;  // woken by main after Run ended on its own
    engine::log::Info("Score server stopping ({})", signal == SIGINT ? "SIGINT" : "SIGTERM");
    // A stop that comes before the listening loop has started is lost, so repeat it.
    while (!served) {
      scoreServer.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const bool ok = scoreServer.Run();
  served = true;
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  engine::log::Info("Score server stopped");
  return ok ? 0 : 1;
}
