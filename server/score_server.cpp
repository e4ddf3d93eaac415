// Routes of the score server on cpp-httplib, with request bounds and one log line per request.
#include "server/score_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "engine/platform/log.h"
#include "online/score_defaults.h"
#include "server/guarded_http_server.h"
#include "server/score_post.h"
#include "server/score_store.h"

namespace server {

namespace {

namespace score = game::score;

constexpr std::size_t kMaxBodyBytes = 1024;  // every request is a GET; nothing large comes in
// Connections waiting to be accepted. The library listens with 5 (built into Debian's shared
// library), so a burst of players or a load balancer opening connections had SYNs dropped and
// waited a second or more to connect; the kernel caps this at net.core.somaxconn.
constexpr int kListenBacklog = 1024;

void Answer(httplib::Response& response, int status, const std::string& body) {
  response.status = status;
  response.set_content(body, "text/plain; charset=utf-8");
}

// The store did not answer or refused: nothing was changed, and asking again later may work.
void AnswerUnavailable(httplib::Response& response) {
  response.set_header("Retry-After", "1");
  Answer(response, 503, "score store unavailable");
}

// The value of a query parameter that must appear exactly once.
const std::string* SingleParam(const httplib::Request& request, const char* key) {
  if (request.get_param_value_count(key) != 1) return nullptr;
  return &request.params.find(key)->second;
}

}  // namespace

ScoreServer::ScoreServer(ScoreStore& store, std::string key, LogSink log)
    : store_(store),
      key_(std::move(key)),
      log_(log ? std::move(log) : [](const std::string& line) { engine::log::Info(line); }),
      http_(std::make_unique<GuardedHttpServer>()) {
  http_->set_tcp_nodelay(true);  // small answers: waiting to coalesce them only adds latency
  http_->set_payload_max_length(kMaxBodyBytes);
  http_->set_socket_options([this](socket_t socket) {
    httplib::default_socket_options(socket);
    listeningSocket_ = socket;
  });
  // Logged before the answer is written (the logger hook runs after it has gone out), so a
  // client that has its answer can already find the line.
  http_->set_post_routing_handler([this](const httplib::Request& request,
                                         httplib::Response& response) {
    log_(request.remote_addr + " " + request.method + " " + request.path + " " +
         std::to_string(response.status) + " " + std::to_string(response.body.size()));
  });
  http_->set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Answer(response, 500, "server error");
      });
  AddRoutes();
}

ScoreServer::~ScoreServer() { Stop(); }

void ScoreServer::AddRoutes() {
  http_->Get(std::string(score::kNamePath),
             [this](const httplib::Request&, httplib::Response& response) {
               if (auto id = store_.NewPlayerId())
                 Answer(response, 200, *id);
               else
                 AnswerUnavailable(response);
             });
  http_->Get(std::string(score::kBoardPath),
             [this](const httplib::Request&, httplib::Response& response) {
               if (auto board = store_.Best(score::kBoardRows))
                 Answer(response, 200, FormatBoard(*board));
               else
                 AnswerUnavailable(response);
             });
  http_->Get(std::string(score::kPostPath),
             [this](const httplib::Request& request, httplib::Response& response) {
               const std::string* name = SingleParam(request, "name");
               const std::string* scoreText = SingleParam(request, "score");
               const std::string* hash = SingleParam(request, "hash");
               if (!name || !scoreText || !hash)
                 return Answer(response, 400, "name, score and hash are each needed once");
               const CheckedPost post = CheckPost(*name, *scoreText, *hash, key_);
               switch (post.verdict) {
                 case PostVerdict::BadName:
                   return Answer(response, 400, "bad name");
                 case PostVerdict::BadScore:
                   return Answer(response, 400, "bad score");
                 case PostVerdict::BadHash:
                   return Answer(response, 403, "bad hash");
                 case PostVerdict::Accepted:
                   break;
               }
               if (!store_.AddScore(*name, post.score)) return AnswerUnavailable(response);
               Answer(response, 200, "ok");
             });
}

int ScoreServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? http_->bind_to_any_port(host)
                              : (http_->bind_to_port(host, port) ? port : -1);
  // listen() again on a listening socket only sets its backlog.
  if (bound > 0 && ::listen(listeningSocket_, kListenBacklog) != 0) {
    engine::log::Error("Cannot raise the listen backlog: {}", std::strerror(errno));
    return -1;
  }
  return bound;
}

bool ScoreServer::Run() { return http_->listen_after_bind(); }

void ScoreServer::Stop() { http_->stop(); }

bool ScoreServer::running() const { return http_->is_running(); }

}  // namespace server
