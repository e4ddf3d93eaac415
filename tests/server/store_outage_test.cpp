// Tests of the server on a Redis that crashes or stops answering mid-run: 503 within a bounded
// time, one log line per outage, service again by itself once Redis is back, nothing that was
// answered 200 lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <hiredis.h>
#include <httplib.h>

#include <algorithm>

#include "engine/platform/http_client.h"
#include "engine/platform/log.h"
#include "engine/platform/md5.h"
#include "server/redis_connection.h"
#include "tests/server/running_server.h"

namespace server {
namespace {

using ::testing::HasSubstr;

class StoreOutageTest : public RunningServerTest {
 protected:
  void SetUp() override {
    // Short timeouts keep the test quick; a retry on every request makes the return exact.
    storeSettings_.connectTimeout = std::chrono::milliseconds(300);
    storeSettings_.commandTimeout = std::chrono::milliseconds(500);
    storeSettings_.retryInterval = std::chrono::milliseconds(0);
    engine::log::SetCapture(&storeLog_);
    RunningServerTest::SetUp();
  }
  void TearDown() override {
    RunningServerTest::TearDown();
    engine::log::SetCapture(nullptr);
  }

  // The status of a request; the client gives up after 5 s, far past any server bound, so a
  // server that hangs instead of answering fails the test.
  int Status(const std::string& target) {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(std::chrono::seconds(5));
    auto result = client.Get(target);
    if (result && result->status == 200) lastBody_ = result->body;
    return result ? result->status : -1;
  }
  // The status once Redis is back: a probe that meets a Redis still busy coming up (a loaded
  // machine) may time out, so a few tries, each bounded by the command timeout.
  int StatusOnceBack(const std::string& target) {
    int status = Status(target);
    for (int attempt = 1; attempt < 10 && status == 503; ++attempt) status = Status(target);
    return status;
  }
  std::string Post(const std::string& name, const std::string& score) {
    return "/api/games/Pomerin/addscore.php?&name=" + engine::EscapeUrl(name) + "&score=" + score +
           "&hash=" + engine::Md5Hex(name + score + kKey);
  }
  long StoreLines(const char* text) {
    return std::count_if(storeLog_.begin(), storeLog_.end(),
                         [&](const std::string& line) { return line.find(text) != line.npos; });
  }

  static constexpr const char* kBoard = "/api/games/Pomerin/display.php";
  static constexpr const char* kName = "/api/games/Pomerin/getname.php";
  std::vector<std::string> storeLog_;
  std::string lastBody_;
};

TEST_P(StoreOutageTest, ACrashedRedisGives503UntilItIsBackAndLosesNothingAnswered) {
  ASSERT_EQ(Status(Post("Player1", "500")), 200);
  ASSERT_EQ(Status(kName), 200);
  const std::string firstId = lastBody_;

  redis_->Kill();
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(Status(Post("Player2", "900")), 503);
    EXPECT_EQ(Status(kBoard), 503);
    EXPECT_EQ(Status(kName), 503);
  }
  EXPECT_EQ(StoreLines("does not answer"), 1);  // one line for the outage, not one per request

  std::string error;
  ASSERT_TRUE(redis_->Start(error)) << error;
  EXPECT_EQ(StatusOnceBack(kBoard), 200);
  EXPECT_EQ(lastBody_, "Player1;500");  // answered 200 before the crash, so still there
  EXPECT_EQ(Status(Post("Player2", "900")), 200);
  EXPECT_EQ(Status(kName), 200);
  EXPECT_NE(lastBody_, firstId);  // the counter survived too
  EXPECT_EQ(StoreLines("answers again"), 1);
  EXPECT_EQ(StoreLines("does not answer"), 1);
  EXPECT_EQ(store_->CountPosts("Player2"), 1);
}

TEST_P(StoreOutageTest, ARedisThatStopsAnsweringGives503AndServesAgainWhenItResumes) {
  ASSERT_EQ(Status(Post("Player1", "500")), 200);
  redis_->Pause();  // takes connections, answers nothing
  EXPECT_EQ(Status(kBoard), 503);
  EXPECT_EQ(Status(Post("Player1", "800")), 503);
  EXPECT_EQ(Status(kName), 503);
  EXPECT_EQ(StoreLines("does not answer"), 1);
  EXPECT_THAT(storeLog_.front(), HasSubstr("no answer within the command timeout"));

  redis_->Resume();
  EXPECT_EQ(StatusOnceBack(Post("Player3", "100")), 200);
  EXPECT_EQ(Status(kBoard), 200);
  // A post that timed out may still be applied once Redis resumes: it was never answered
  // 200, and a second copy of a best changes nothing.
  EXPECT_THAT(lastBody_, ::testing::AnyOf("Player1;500;Player3;100", "Player1;800;Player3;100"));
  EXPECT_EQ(StoreLines("answers again"), 1);
}

TEST_P(StoreOutageTest, ConnectionsRedisClosedWhileIdleAreNoOutage) {
  ASSERT_EQ(Status(Post("Player1", "500")), 200);
  ASSERT_EQ(Status(kBoard), 200);
  // As Redis does with connections idle past its timeout: it closes every one of the server's.
  std::string error;
  auto admin = RedisConnection::Open(redis_->address(), std::chrono::seconds(2),
                                     std::chrono::seconds(2), error);
  ASSERT_TRUE(admin) << error;
  const auto killed = admin->Run({{"CLIENT", "KILL", "TYPE", "normal", "SKIPME", "yes"}}, error);
  ASSERT_FALSE(killed.empty()) << error;
  ASSERT_GE(killed[0]->integer, 1);

  EXPECT_EQ(Status(Post("Player1", "700")), 200);
  EXPECT_EQ(Status(kBoard), 200);
  EXPECT_EQ(lastBody_, "Player1;700");
  EXPECT_EQ(StoreLines("does not answer"), 0);
  EXPECT_EQ(store_->CountPosts("Player1"), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreOutageTest, ::testing::Values(StoreKind::Redis),
                         StoreKindName);

}  // namespace
}  // namespace server
