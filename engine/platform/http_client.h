// Non-blocking HTTP GET on libcurl's multi interface, advanced by Poll() once a frame.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One GET. Shared between the client and whoever asked; fields are final once done().
struct HttpRequest {
  bool done() const { return done_; }
  // Finished, no transport error, and a 2xx status.
  bool ok() const { return done_ && error.empty(); }

  std::string url;
  long status = 0;    // HTTP status; 0 when no answer came
  std::string body;   // the answer's body, also for error statuses
  std::string error;  // transport failure text, or "HTTP 404"; empty when ok

 private:
  friend class HttpClient;
  bool done_ = false;
};

class HttpClient {
 public:
  HttpClient();
  // Requests still in flight end as done with the error "cancelled".
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET of an http(s) URL; the whole transfer (connect included) is bounded by
  // timeoutSeconds. Progress happens only inside Poll().
  std::shared_ptr<HttpRequest> Get(const std::string& url, double timeoutSeconds = 10);
  // Moves every transfer along without waiting and completes the finished ones.
  void Poll();
  std::size_t pending() const { return transfers_.size(); }

 private:
  struct Transfer;
  void Finish(Transfer& transfer, int curlResult);

  void* multi_;  // CURLM*, owned
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

// Percent-encodes everything but A-Z a-z 0-9 - _ . ~ (UTF-8 bytes one by one), for a query
// value or path segment.
std::string EscapeUrl(std::string_view text);

}  // namespace engine
