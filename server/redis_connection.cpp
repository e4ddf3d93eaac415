// hiredis behind RedisConnection: timeouts, pipelined commands and error replies.
#include "server/redis_connection.h"

#include <hiredis.h>
#include <sys/time.h>

#include <cerrno>

namespace server {

namespace {

// Wraps a hiredis context so that callers get either a full set of replies or an error text. Open
// connects, sets the command timeout and selects the database through Run, the same path later
// commands take. Run queues its whole batch, reads one reply per command, and only then searches
// the replies for errors. A failed link stays recorded in the context, where broken() reads it,
// while an error reply leaves the connection usable.
timeval ToTimeval(std::chrono::milliseconds time) {
  // Whole seconds and the rest in microseconds: 1500 ms becomes 1 s and 500000 us.
  return {static_cast<time_t>(time.count() / 1000),
          static_cast<suseconds_t>((time.count() % 1000) * 1000)};
}

// The first error reply in reply or its elements (EXEC answers an array of results).
const redisReply* FirstError(const redisReply* reply) {
  if (reply->type == REDIS_REPLY_ERROR) return reply;
  if (reply->type != REDIS_REPLY_ARRAY) return nullptr;
  // Depth first, so an error nested inside an EXEC result is found too.
  for (std::size_t i = 0; i < reply->elements; ++i)
    if (const redisReply* error = FirstError(reply->element[i])) return error;
  return nullptr;
}

}  // namespace

std::string ToUrl(const RedisAddress& address) {
  const bool bracketed = address.host.find(':') != std::string::npos;
  return "redis://" + (bracketed ? "[" + address.host + "]" : address.host) + ":" +
         std::to_string(address.port) + "/" + std::to_string(address.db);
}

void RedisReplyDeleter::operator()(redisReply* reply) const { freeReplyObject(reply); }

std::unique_ptr<RedisConnection> RedisConnection::Open(const RedisAddress& address,
                                                       std::chrono::milliseconds connectTimeout,
                                                       std::chrono::milliseconds commandTimeout,
                                                       std::string& error) {
  redisContext* context =
      redisConnectWithTimeout(address.host.c_str(), address.port, ToTimeval(connectTimeout));
  if (!context) {
    error = "out of memory";
    return nullptr;
  }
  // Takes ownership before the error checks, so each early return below frees the context.
  std::unique_ptr<RedisConnection> connection(new RedisConnection(context));
  if (context->err) {
    error = context->errstr;
    return nullptr;
  }
  if (redisSetTimeout(context, ToTimeval(commandTimeout)) != REDIS_OK) {
    error = context->errstr;
    return nullptr;
  }
  // A new connection starts in database 0, so that one needs no round trip.
  if (address.db != 0) {
    const std::string db = std::to_string(address.db);
    if (connection->Run({{"SELECT", db}}, error).empty()) return nullptr;
  }
  return connection;
}

RedisConnection::~RedisConnection() { redisFree(context_); }

bool RedisConnection::broken() const { return context_->err != 0; }

std::vector<RedisReply> RedisConnection::Run(std::initializer_list<Command> commands,
                                             std::string& error) {
  std::vector<const char*> words;
  std::vector<std::size_t> lengths;
  for (const Command& command : commands) {
    words.clear();
    lengths.clear();
    for (std::string_view word : command) {
      words.push_back(word.data());
      lengths.push_back(word.size());
    }
    // hiredis formats the command into its own output buffer, so both vectors can be reused for
    // the next one. The explicit lengths matter because a string_view need not end in a null byte.
    if (redisAppendCommandArgv(context_, int(words.size()), words.data(), lengths.data()) !=
        REDIS_OK) {
      error = context_->errstr;
      return {};
    }
  }
  std::vector<RedisReply> replies;
  replies.reserve(commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    void* reply = nullptr;
    // The first call also sends the queued commands.
    if (redisGetReply(context_, &reply) != REDIS_OK || !reply) {
      // A timeout shows as "Resource temporarily unavailable"; say what it means.
      timedOut_ = context_->err == REDIS_ERR_IO && (errno == EAGAIN || errno == EWOULDBLOCK);
      error = timedOut_ ? "no answer within the command timeout" : context_->errstr;
      return {};
    }
    replies.emplace_back(static_cast<redisReply*>(reply));
  }
  // Checked only after every reply is read; returning sooner would leave replies behind for the
  // next Run to mistake for its own.
  for (const RedisReply& reply : replies) {
    if (const redisReply* failed = FirstError(reply.get())) {
      // Copied, since the replies are freed on return.
      error.assign(failed->str, failed->len);
      return {};
    }
  }
  return replies;
}

}  // namespace server
