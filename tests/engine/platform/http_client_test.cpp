// Tests of the polled HTTP client against a loopback server, and of URL escaping.
#include "engine/platform/http_client.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/log.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs a real HTTP server on its own thread and drives the client from the test thread by polling,
// as a frame loop would. Each test starts requests with Get, polls until they are done, and then
// reads the status, body and error from the shared request object. Setup must see the server
// running before a test begins, and teardown must drop the client and wake any sleeping handler
// before it stops the server and joins its thread.
class HttpClientTest : public ::testing::Test {
 protected:
  // A handler may answer a client that already gave up; that must not kill the tests.
  static void SetUpTestSuite() { std::signal(SIGPIPE, SIG_IGN); }

  void SetUp() override {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("hello, city", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
      response.status = 404;
      response.set_content("no such page", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("server fault", "text/plain");
    });
    // Answers after 2 s, or as soon as the test ends, so teardown does not wait.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
      // wait_for gives up the mutex while it sleeps, so TearDown can take it to set stopping_. The
      // predicate also covers a stop that came before the wait began.
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, 2s, [this] { return stopping_; });
      response.set_content("late", "text/plain");
    });
    // The system picks a free port, so parallel runs do not clash. Binding here, before the thread
    // starts, makes port_ known to Url().
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    serverThread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server whose loop has not started yet.
    for (int i = 0; i < 1000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(server_.is_running());
  }

  void TearDown() override {
    // Closes the client's kept-alive connections first; the server would wait them out.
    client_.reset();
    {
      // Set under the mutex, or a handler between testing the flag and falling asleep could miss
      // the wake-up.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    // Must come before the join, or a handler still in /slow would hold teardown up for the rest
    // of its 2 s.
    released_.notify_all();
    server_.stop();
    // TearDown runs even when an assertion in SetUp failed before the thread was started, and
    // joining a thread that never ran would throw.
    if (serverThread_.joinable()) serverThread_.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Polls the way the frame loop does, with short sleeps, until done or 5 s have passed.
  bool PollUntilDone(const HttpRequest& request) {
    // The steady clock keeps the limit at 5 s even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!request.done() && std::chrono::steady_clock::now() < deadline) {
      client_->Poll();
      std::this_thread::sleep_for(1ms);
    }
    return request.done();
  }

  httplib::Server server_;
  int port_ = -1;
  std::thread serverThread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  // Optional so that TearDown can destroy the client ahead of the server; in_place builds it at
  // once.
  std::optional<HttpClient> client_{std::in_place};
};

TEST_F(HttpClientTest, FetchesBodiesOfRequestsInFlightTogether) {
  const auto first = client_->Get(Url("/hello"));
  const auto second = client_->Get(Url("/hello?again=1"));
  // Nothing has been polled yet, so both requests must still be open and counted as pending.
  EXPECT_FALSE(first->done());
  EXPECT_EQ(client_->pending(), 2u);

  ASSERT_TRUE(PollUntilDone(*first));
  ASSERT_TRUE(PollUntilDone(*second));
  for (const auto& request : {first, second}) {
    EXPECT_TRUE(request->ok()) << request->error;
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->body, "hello, city");
    EXPECT_EQ(request->error, "");
  }
  EXPECT_EQ(client_->pending(), 0u);
}

// An error page still arrives whole: status and body are kept, and the error text is built from
// the status, as in "HTTP 404".
TEST_F(HttpClientTest, AnErrorStatusIsDoneButNotOk) {
  const struct {
    const char* path;
    long status;
    const char* body;
  } kCases[] = {{"/missing", 404, "no such page"}, {"/broken", 500, "server fault"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    const auto request = client_->Get(Url(c.path));
    ASSERT_TRUE(PollUntilDone(*request));
    EXPECT_FALSE(request->ok());
    EXPECT_EQ(request->status, c.status);
    EXPECT_EQ(request->error, "HTTP " + std::to_string(c.status));
    EXPECT_EQ(request->body, c.body);
  }
}

TEST_F(HttpClientTest, AFailureLogsOneLineWithoutTheQuery) {
  std::vector<std::string> lines;
  log::SetCapture(&lines);
  const auto request = client_->Get(Url("/missing?name=Ada&hash=0123abcd"));
  PollUntilDone(*request);
  log::SetCapture(nullptr);
  // Exactly one line, naming path and status. The query is left out, as it may carry personal
  // values such as the name and hash here.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr("/missing"));
  EXPECT_THAT(lines[0], HasSubstr("HTTP 404"));
  EXPECT_THAT(lines[0], Not(HasSubstr("0123abcd")));
}

TEST_F(HttpClientTest, ARefusedConnectionEndsWithErrorText) {
  // A bound socket that never listens: connecting to it is refused, and no one can take it.
  const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(socketFd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The port was left 0 for bind, so the system chose one; this reads it back, in network byte
  // order.
  ASSERT_EQ(getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const int closedPort = ntohs(address.sin_port);

  const auto request = client_->Get("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  ASSERT_TRUE(PollUntilDone(*request));
  // Held open until the request has ended, so no other process can take the port and answer.
  close(socketFd);
  EXPECT_FALSE(request->ok());
  // Status 0 means that no HTTP response was received.
  EXPECT_EQ(request->status, 0);
  // Leaves out the first letter to match both "Connect" and "connect".
  EXPECT_THAT(request->error, HasSubstr("onnect"));
}

TEST_F(HttpClientTest, ASlowServerTimesOut) {
  // The 0.3 s limit runs out well before the handler's 2 s, and the 5 s of PollUntilDone leave
  // room to notice it.
  const auto request = client_->Get(Url("/slow"), 0.3);
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->status, 0);
  EXPECT_THAT(request->error, HasSubstr("timed out"));
  EXPECT_EQ(client_->pending(), 0u);
}

// A file URL must end as a failed request with an error text, without any local content in the
// body.
TEST_F(HttpClientTest, OnlyWebUrlsAreFetched) {
  const auto request = client_->Get("file:///etc/hostname");
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->body, "");
  EXPECT_NE(request->error, "");
}

// The shared pointer outlives the client, so whoever still holds the request sees it finished as
// "cancelled" instead of waiting forever.
TEST_F(HttpClientTest, RequestsInFlightAreCancelledWithTheClient) {
  std::shared_ptr<HttpRequest> request;
  {
    HttpClient client;
    request = client.Get(Url("/slow"));
    client.Poll();
  }
  EXPECT_TRUE(request->done());
  EXPECT_FALSE(request->ok());
  EXPECT_EQ(request->error, "cancelled");
}

// Escaping works on UTF-8 bytes, not characters: ğ is the two bytes C4 9F and becomes %C4%9F. A
// space turns into %20, not a plus. The last case gives its length so that the zero byte is part
// of the text.
TEST(EscapeUrlTest, KeepsUnreservedCharactersAndEncodesTheRest) {
  const struct {
    std::string_view text;
    std::string_view escaped;
  } kCases[] = {
      {"", ""},
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"ç", "%C3%A7"},
      {"ğ", "%C4%9F"},
      {"😀", "%F0%9F%98%80"},
      {"Çiğli Town", "%C3%87i%C4%9Fli%20Town"},
      {" &=?/;#+%", "%20%26%3D%3F%2F%3B%23%2B%25"},
      {std::string_view("\0\x7f", 2), "%00%7F"},
  };
  for (const auto& c : kCases) EXPECT_EQ(EscapeUrl(c.text), c.escaped) << '"' << c.text << '"';
}

}  // namespace
}  // namespace engine
