// A fixture running the real score server in this process on a free loopback port, over a
// fresh database in a scratch directory; it keeps the server's log lines.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/score_server.h"
#include "server/score_store.h"
#include "support/scratch_dir.h"

namespace server {

class RunningServerTest : public engine::ScratchDirTest {
 protected:
  static constexpr const char* kKey = "271828182";

  void SetUp() override {
    ScratchDirTest::SetUp();
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    store_ = ScoreStore::Open(dir_ / "scores.sqlite", error);
    ASSERT_TRUE(store_) << error;
    server_ = std::make_unique<ScoreServer>(*store_, kKey, [this](const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Run(); });
    for (int i = 0; i < 1000 && !server_->running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(server_->running());
  }
  void TearDown() override {
    if (server_) server_->Stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    store_.reset();
    ScratchDirTest::TearDown();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> LogLines() {
    std::lock_guard lock(logMutex_);
    return log_;
  }

  std::unique_ptr<ScoreStore> store_;
  std::unique_ptr<ScoreServer> server_;
  int port_ = -1;

 private:
  std::thread thread_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace server
