// A fixture running the real score server in this process on a free loopback port, over a
// fresh store of either kind (the test parameter): a SQLite file in a scratch directory, or a
// redis-server of its own with its data there. It keeps the server's log lines.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/redis_score_store.h"
#include "server/score_server.h"
#include "server/sqlite_score_store.h"
#include "tests/server/redis_instance.h"

namespace server {

enum class StoreKind { Sqlite, Redis };

inline void PrintTo(StoreKind kind, std::ostream* out) {
  *out << (kind == StoreKind::Sqlite ? "Sqlite" : "Redis");
}
inline std::string StoreKindName(const ::testing::TestParamInfo<StoreKind>& info) {
  return ::testing::PrintToString(info.param);
}

// The scratch directory is made here rather than by the shared scratch fixture: parameterised
// test names hold "/", which would nest its directories.
class ScratchStoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "pomerin-store-XXXXXX");
    ASSERT_TRUE(mkdtemp(pattern.data()));
    dir_ = pattern;
  }
  void TearDown() override {
    redis_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // A fresh store of the parameter's kind; for Redis, starts the redis-server first.
  std::unique_ptr<ScoreStore> OpenStore(RedisStoreSettings settings = {}) {
    if (GetParam() == StoreKind::Sqlite) {
      std::string error;
      auto store = SqliteScoreStore::Open(dir_ / "scores.sqlite", error);
      EXPECT_TRUE(store) << error;
      return store;
    }
    if (!redis_) {
      redis_ = std::make_unique<RedisInstance>(dir_ / "redis");
      std::string error;
      EXPECT_TRUE(redis_->Start(error)) << error;
    }
    return std::make_unique<RedisScoreStore>(redis_->address(), settings);
  }

  std::filesystem::path dir_;
  std::unique_ptr<RedisInstance> redis_;  // only for the Redis kind
};

class RunningServerTest : public ScratchStoreTest {
 protected:
  static constexpr const char* kKey = "271828182";

  void SetUp() override {
    ScratchStoreTest::SetUp();
    std::signal(SIGPIPE, SIG_IGN);
    store_ = OpenStore(storeSettings_);
    ASSERT_TRUE(store_);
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
    ScratchStoreTest::TearDown();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> LogLines() {
    std::lock_guard lock(logMutex_);
    return log_;
  }

  RedisStoreSettings storeSettings_;  // a test may change it before SetUp
  std::unique_ptr<ScoreStore> store_;
  std::unique_ptr<ScoreServer> server_;
  int port_ = -1;

 private:
  std::thread thread_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace server
