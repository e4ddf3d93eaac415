// Tests of local date text: exact C-locale form, round trips across summer time and regional
// settings, bad input.
#include "engine/platform/date_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

namespace engine {
namespace {

using Seconds = std::chrono::seconds;
using TimePoint = std::chrono::system_clock::time_point;

// Pins local date text under a fixed Central European zone, checking FormatDateTime against known
// strings and feeding text back through ParseDateTime. The fixture sets TZ for each test and
// restores it afterwards, so the expected strings do not depend on the machine. LC_TIME is
// process-wide as well, and the tests that change it put it back to "C" before they end.
TimePoint AtUnix(long long seconds) { return TimePoint(Seconds(seconds)); }

// Central European time with its summer time rules, written out so no tz database is needed.
class DateTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because the setenv below may invalidate the pointer from getenv.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    // POSIX reverses the sign, so CET-1 is UTC+1. Summer time runs from the last Sunday of March
    // to the last Sunday of October.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    if (savedTz_)
      setenv("TZ", savedTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  // Empty when TZ was not set at all, so TearDown unsets it again.
  std::optional<std::string> savedTz_;
};

TEST_F(DateTextTest, WritesLocalTimeInTheCLocaleForm) {
  EXPECT_EQ(FormatDateTime(AtUnix(1710408413)), "03/14/24 10:26:53");  // winter, UTC+1
  EXPECT_EQ(FormatDateTime(AtUnix(1688212800)), "07/01/23 14:00:00");  // summer, UTC+2
  // The fraction is cut off, not rounded: 53.999 s still prints as 53.
  EXPECT_EQ(FormatDateTime(AtUnix(1710408413) + std::chrono::milliseconds(999)),
            "03/14/24 10:26:53");
}

TEST_F(DateTextTest, WholeSecondsSurviveARoundTrip) {
  // 1711846800 is 03:00:00 local, right after the clock skips an hour; 1729987199 is 01:59:59,
  // just ahead of the hour that occurs twice that night. Two-digit years must find their century:
  // 99 and 70 in the 1900s, 38 in the 2000s.
  const struct {
    const char* what;
    long long unixSeconds;
  } kCases[] = {
      {"an ordinary winter afternoon", 1710408413},
      {"summer noon", 1688212800},
      {"local midnight in summer", 1685570400},
      {"the last second of a year", 1704063599},
      {"the last second of 1999", 946681199},
      {"past 32-bit time", 2147483648},
      {"the first hour of summer time", 1711846800},
      {"the last second before summer time ends", 1729987199},
      {"the epoch", 0},
  };
  for (const auto& c : kCases) {
    const std::string text = FormatDateTime(AtUnix(c.unixSeconds));
    EXPECT_EQ(ParseDateTime(text), AtUnix(c.unixSeconds)) << c.what << ": " << text;
  }
}

// Impossible dates such as 02/30 must be refused, not rolled into March as mktime would do, and 13
// is no hour beside PM.
TEST_F(DateTextTest, RejectsTextThatIsNotADateAndTime) {
  for (const char* junk :
       {"", "yesterday", "03/14/24", "10:26:53", "03/14/24 10:26:53 pm!", "13/14/24 10:26:53",
        "02/30/24 10:26:53", "03/14/24 25:00:00", "14.13.2024 10:26:53", "31/02/2024 10:26:53",
        "0024-03-14 10:26:53", "03/14/2024 13:26:53 PM"}) {
    EXPECT_EQ(ParseDateTime(junk), std::nullopt) << '"' << junk << '"';
  }
}

TEST_F(DateTextTest, ReadsTheCFormUnderAnotherLocale) {
  if (!std::setlocale(LC_TIME, "en_US.UTF-8")) GTEST_SKIP() << "en_US.UTF-8 is not installed";
  const std::string usText = FormatDateTime(AtUnix(1710408413));
  const auto fromUsText = ParseDateTime(usText);
  const auto fromCText = ParseDateTime("03/14/24 10:26:53");
  std::setlocale(LC_TIME, "C");
  EXPECT_EQ(usText, "03/14/2024 10:26:53 AM");
  EXPECT_EQ(fromUsText, AtUnix(1710408413));
  EXPECT_EQ(fromCText, AtUnix(1710408413));
}

// Switches LC_TIME for one scope; the region a text was written in and the one it is read in.
class TimeLocale {
 public:
  explicit TimeLocale(const char* name) : ok_(std::setlocale(LC_TIME, name) != nullptr) {}
  // Goes back to "C", not to the previous locale, so these scopes must not be nested.
  ~TimeLocale() { std::setlocale(LC_TIME, "C"); }
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

TEST_F(DateTextTest, ATextWrittenInOneRegionReadsBackInAnother) {
  const char* kRegions[] = {"C", "en_US.UTF-8", "de_DE.UTF-8"};
  for (const char* region : kRegions)
    if (!TimeLocale(region).ok()) GTEST_SKIP() << region << " is not installed";
  const TimePoint kTimes[] = {AtUnix(1710408413), AtUnix(1688212800) /* 14:00, summer */};
  for (const TimePoint time : kTimes) {
    for (const char* writer : kRegions) {
      std::string text;
      {
        TimeLocale w(writer);
        text = FormatDateTime(time);
      }
      for (const char* reader : kRegions) {
        TimeLocale r(reader);
        EXPECT_EQ(ParseDateTime(text), time)
            << '"' << text << "\" from " << writer << " read in " << reader;
      }
    }
  }
}

TEST_F(DateTextTest, CommonRegionalFormsAndIsoReadBackEverywhere) {
  // The PM case lies 43200 s, twelve hours, after the AM one. In 14/03/2024 the 14 cannot be a
  // month, so it is the day even under en_US.
  const struct {
    const char* text;
    long long unixSeconds;
  } kCases[] = {
      {"03/14/2024 10:26:53 AM", 1710408413},  // en_US
      {"03/14/2024 10:26:53 PM", 1710451613},  // en_US, afternoon
      {"14.03.2024 10:26:53", 1710408413},     // de_DE
      {"14/03/2024 10:26:53", 1710408413},     // en_GB, fr_FR
      {"2024-03-14 10:26:53", 1710408413},     // ISO
      {"2024-03-14T10:26:53", 1710408413},     // ISO with its T
      {"03/14/24 10:26:53", 1710408413},       // C
  };
  for (const char* region : {"C", "en_US.UTF-8", "de_DE.UTF-8"}) {
    TimeLocale r(region);
    if (!r.ok()) continue;
    for (const auto& c : kCases)
      EXPECT_EQ(ParseDateTime(c.text), AtUnix(c.unixSeconds)) << c.text << " in " << region;
  }
}

}  // namespace
}  // namespace engine
