// The score server's HTTP side: the name, board and post requests over a ScoreStore.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace server {

class ScoreStore;

class ScoreServer {
 public:
  // Receives one line per request (never the query, which holds names and signatures).
  using LogSink = std::function<void(const std::string& line)>;

  // store must outlive the server; key is the shared 9-digit key. An empty log sink logs
  // through the engine log.
  ScoreServer(ScoreStore& store, std::string key, LogSink log = {});
  ~ScoreServer();
  ScoreServer(const ScoreServer&) = delete;
  ScoreServer& operator=(const ScoreServer&) = delete;

  // Binds host:port (port 0 picks a free one); the bound port, or -1.
  int Bind(const std::string& host, int port);
  // Serves on the bound socket until Stop(); false when it could not serve.
  bool Run();
  // From any thread; Run() returns once the requests being served have been answered.
  void Stop();
  bool running() const;

 private:
  void AddRoutes();

  ScoreStore& store_;
  std::string key_;
  LogSink log_;
  std::unique_ptr<httplib::Server> http_;
  int listeningSocket_ = -1;  // the last socket the library made to bind; owned by it
};

}  // namespace server
