// A loopback stand-in for the score server: canned answers per path, every request target kept.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/score_defaults.h"

namespace game {

class FakeScoreServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
  };

  FakeScoreServer() {
    std::signal(SIGPIPE, SIG_IGN);  // a client may hang up before the answer is written
    for (std::string_view path : {score::kNamePath, score::kBoardPath, score::kPostPath}) {
      const std::string key(path);
      http_.Get(key, [this, key](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex_);
        targets_[key].push_back(request.target);
        const Answer& answer = answers_[key];
        response.status = answer.status;
        response.set_content(answer.body, "text/plain");
      });
    }
    port_ = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    for (int i = 0; i < 1000 && !http_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(http_.is_running());
  }
  ~FakeScoreServer() {
    http_.stop();
    thread_.join();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Set(std::string_view path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[std::string(path)] = std::move(answer);
  }
  // Raw request targets (path and query as sent) received for a path, oldest first.
  std::vector<std::string> Targets(std::string_view path) const {
    std::lock_guard lock(mutex_);
    auto it = targets_.find(std::string(path));
    return it == targets_.end() ? std::vector<std::string>{} : it->second;
  }

 private:
  httplib::Server http_;
  int port_ = -1;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, std::vector<std::string>> targets_;
};

}  // namespace game
