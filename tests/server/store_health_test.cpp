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
using Kind = StoreHealth::Kind;

class StoreHealthTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::SetCapture(&lines_); }
  void TearDown() override { engine::log::SetCapture(nullptr); }
  std::vector<std::string> lines_;
};

TEST_F(StoreHealthTest, LogsAnOutageOnceAndTurnsRequestsAwayUntilTheRetryIsDue) {
  StoreHealth health("redis://127.0.0.1:1/0", std::chrono::hours(1));
  const auto fine = health.Begin();
  EXPECT_EQ(fine.kind, Kind::Normal);
  health.Succeeded(fine);
  EXPECT_TRUE(lines_.empty());

  const auto first = health.Begin(), second = health.Begin(), third = health.Begin();
  health.Failed(first, "Connection refused");
  health.Failed(second, "Connection refused");  // under way when the outage began
  health.Succeeded(third);  // answered just before: not a sign that the store is back
  for (int i = 0; i < 50; ++i) EXPECT_EQ(health.Begin().kind, Kind::Refused);
  EXPECT_TRUE(health.down());
  EXPECT_EQ(health.generation(), 1u);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_THAT(lines_[0], HasSubstr("redis://127.0.0.1:1/0 does not answer (Connection refused)"));
}

TEST_F(StoreHealthTest, LetsOneProbeThroughAtATimeAndLogsTheReturn) {
  StoreHealth health("store", std::chrono::milliseconds(0));
  const auto stale = health.Begin();
  health.Failed(health.Begin(), "timeout");
  const auto probe = health.Begin();
  EXPECT_EQ(probe.kind, Kind::Probe);
  EXPECT_EQ(health.Begin().kind, Kind::Refused);  // the probe is still out
  health.Failed(probe, "timeout");
  const auto again = health.Begin();
  EXPECT_EQ(again.kind, Kind::Probe);
  health.Succeeded(again);
  EXPECT_FALSE(health.down());
  EXPECT_EQ(health.Begin().kind, Kind::Normal);

  health.Failed(stale, "late");  // began before the outage that just ended: no new one
  EXPECT_FALSE(health.down());
  health.Failed(health.Begin(), "reset");  // a second outage is a second pair of lines
  EXPECT_EQ(health.generation(), 2u);
  EXPECT_THAT(lines_, ElementsAre(HasSubstr("store does not answer (timeout)"),
                                  HasSubstr("store answers again after"),
                                  HasSubstr("store does not answer (reset)")));
  // The first failure, the request turned away and the failed probe.
  EXPECT_THAT(lines_[1], HasSubstr("(3 requests answered 503)"));
}

}  // namespace
}  // namespace server
