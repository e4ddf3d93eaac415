// Tests of the outage tracking: one line when the store stops answering and one when it is
// back, whatever the number of requests, and one probe at a time while it is down.
#include "server/store_health.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/log.h"

namespace server {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Attempt = StoreHealth::Attempt;

class StoreHealthTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::SetCapture(&lines_); }
  void TearDown() override { engine::log::SetCapture(nullptr); }
  std::vector<std::string> lines_;
};

TEST_F(StoreHealthTest, LogsAnOutageOnceAndTurnsRequestsAwayUntilTheRetryIsDue) {
  StoreHealth health("redis://127.0.0.1:1/0", std::chrono::hours(1));
  EXPECT_EQ(health.Begin(), Attempt::Normal);
  health.Succeeded(Attempt::Normal);
  EXPECT_TRUE(lines_.empty());

  const Attempt first = health.Begin(), second = health.Begin();
  health.Failed(first, "Connection refused");
  health.Failed(second, "Connection refused");  // in flight when the outage began
  for (int i = 0; i < 50; ++i) EXPECT_EQ(health.Begin(), Attempt::Refused);
  EXPECT_TRUE(health.down());
  EXPECT_EQ(health.generation(), 1u);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_THAT(lines_[0], HasSubstr("redis://127.0.0.1:1/0 does not answer (Connection refused)"));
}

TEST_F(StoreHealthTest, LetsOneProbeThroughAtATimeAndLogsTheReturn) {
  StoreHealth health("store", std::chrono::milliseconds(0));
  health.Failed(health.Begin(), "timeout");
  const Attempt probe = health.Begin();
  EXPECT_EQ(probe, Attempt::Probe);
  EXPECT_EQ(health.Begin(), Attempt::Refused);  // the probe is still out
  health.Failed(probe, "timeout");
  const Attempt again = health.Begin();
  EXPECT_EQ(again, Attempt::Probe);
  health.Succeeded(again);
  EXPECT_FALSE(health.down());
  EXPECT_EQ(health.Begin(), Attempt::Normal);

  health.Failed(Attempt::Normal, "reset");  // a second outage is a second pair of lines
  EXPECT_EQ(health.generation(), 2u);
  EXPECT_THAT(lines_, ElementsAre(HasSubstr("store does not answer (timeout)"),
                                  HasSubstr("store answers again after"),
                                  HasSubstr("store does not answer (reset)")));
  // The first failure, the request turned away and the failed probe.
  EXPECT_THAT(lines_[1], HasSubstr("(3 requests answered 503)"));
}

}  // namespace
}  // namespace server
