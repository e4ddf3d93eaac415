// Non-blocking HTTP GET: easy handles in one multi handle, completed in Poll().
#include "engine/platform/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/platform/log.h"

namespace engine {

// Runs HTTP GETs side by side on libcurl's multi interface without blocking the caller. Get ties a
// request shared with the caller to a transfer and hands its easy handle to the multi handle.
// Transfers advance only inside Poll, which passes each completed one to Finish to record the
// outcome and free it. Curl keeps raw pointers into the transfer and its request, so both must
// stay at their addresses until the handle is cleaned up.
struct HttpClient::Transfer {
  std::shared_ptr<HttpRequest> request;
  CURL* easy = nullptr;  // owned
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

// The local static makes the global setup run once, however many clients are created, even from
// several threads.
void InitCurlOnce() {
  static const bool initialized = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)initialized;
}

// Curl may call this many times for one body, and takes a return shorter than the data as a failed
// write that ends the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// The URL without its query, which may carry a player's name or a signature.
std::string_view WithoutQuery(std::string_view url) { return url.substr(0, url.find('?')); }

}  // namespace

HttpClient::HttpClient() {
  InitCurlOnce();
  multi_ = curl_multi_init();
  assert(multi_);
}

HttpClient::~HttpClient() {
  // Unfinished requests are marked done with an error, so holders that outlive the client do not
  // wait forever.
  for (auto& transfer : transfers_) {
    curl_multi_remove_handle(multi_, transfer->easy);
    curl_easy_cleanup(transfer->easy);
    transfer->request->error = "cancelled";
    transfer->request->done_ = true;
  }
  curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, double timeoutSeconds) {
  auto request = std::make_shared<HttpRequest>();
  request->url = url;
  auto transfer = std::make_unique<Transfer>();
  transfer->request = request;
  transfer->easy = curl_easy_init();
  CURL* easy = transfer->easy;
  if (!easy) {
    request->error = "cannot create a transfer";
    request->done_ = true;
    log::Warn("HTTP GET {} failed: {}", WithoutQuery(url), request->error);
    return request;
  }
  // At least 1 ms, since curl reads 0 as no time limit: 1.5 s gives 1500, while 0.0004 s rounds to
  // 0 and becomes 1.
  const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Pomerin");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->body);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  // Lets Poll get from a finished easy handle back to its transfer; moving the unique_ptr into
  // transfers_ leaves this address unchanged.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  const CURLMcode added = curl_multi_add_handle(multi_, easy);
  if (added != CURLM_OK) {
    curl_easy_cleanup(easy);
    request->error = curl_multi_strerror(added);
    request->done_ = true;
    log::Warn("HTTP GET {} failed: {}", WithoutQuery(url), request->error);
    return request;
  }
  transfers_.push_back(std::move(transfer));
  return request;
}

void HttpClient::Poll() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    Finish(*transfer, message->data.result);
  }
}

void HttpClient::Finish(Transfer& transfer, int curlResult) {
  HttpRequest& request = *transfer.request;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &request.status);
  if (curlResult != CURLE_OK) {
    request.error = transfer.errorText[0] ? transfer.errorText
                                          : curl_easy_strerror(static_cast<CURLcode>(curlResult));
  } else if (request.status < 200 || request.status > 299) {
    request.error = "HTTP " + std::to_string(request.status);
  }
  request.done_ = true;
  if (!request.error.empty())
    log::Warn("HTTP GET {} failed: {}", WithoutQuery(request.url), request.error);

  curl_multi_remove_handle(multi_, transfer.easy);
  curl_easy_cleanup(transfer.easy);
  // Comes last, because it destroys the transfer that the parameter refers to.
  std::erase_if(transfers_, [&](const auto& t) { return t.get() == &transfer; });
}

// Percent-encodes each byte outside the unreserved set, so "a b/c" becomes "a%20b%2Fc". Slashes
// are escaped too, which suits a single component and not a whole URL.
std::string EscapeUrl(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // A plain char may be signed, and a negative value would index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' ||
                            byte == '.' || byte == '~';
    if (unreserved) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    }
  }
  return escaped;
}

}  // namespace engine
