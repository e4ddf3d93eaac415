// One hiredis connection to a Redis server, with bounded connect and command times, that sends
// a batch of commands in one round trip.
#pragma once

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace server {

struct RedisAddress {
  std::string host;
  int port = 6379;
  int db = 0;
  bool operator==(const RedisAddress&) const = default;
};

// "redis://host:port/db" (an IPv6 host in brackets).
std::string ToUrl(const RedisAddress& address);

struct RedisReplyDeleter {
  void operator()(redisReply* reply) const;
};
using RedisReply = std::unique_ptr<redisReply, RedisReplyDeleter>;

class RedisConnection {
 public:
  using Command = std::vector<std::string_view>;  // the command word and its arguments

  // Connects and selects the database; null (and error) when Redis cannot be reached in time.
  static std::unique_ptr<RedisConnection> Open(const RedisAddress& address,
                                               std::chrono::milliseconds connectTimeout,
                                               std::chrono::milliseconds commandTimeout,
                                               std::string& error);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  // Sends the commands together and reads one reply each (arguments are binary safe). Empty,
  // with error set, when the link failed or timed out (then broken() is true and the
  // connection must be dropped) or when any reply, or any element of one, is an error.
  std::vector<RedisReply> Run(std::initializer_list<Command> commands, std::string& error);
  bool broken() const;
  // Broken because Redis did not answer in time (rather than closing the connection).
  bool timedOut() const { return timedOut_; }

 private:
  explicit RedisConnection(redisContext* context) : context_(context) {}
  redisContext* context_;  // owned
  bool timedOut_ = false;
};

}  // namespace server
