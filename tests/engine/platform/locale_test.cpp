// Tests of choosing the process locale from the environment, and of what stays "C".
#include "engine/platform/locale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "engine/platform/date_text.h"
#include "engine/platform/log.h"
#include "engine/platform/number_format.h"

namespace engine {
namespace {

// Runs InitLocale under a given LC_ALL and puts the process back to "C" afterwards.
class LocaleTest : public ::testing::Test {
 protected:
  // InitLocale reads the environment, so LC_ALL is set to "C" for that call and only then given
  // back its earlier value.
  void TearDown() override {
    setenv("LC_ALL", "C", 1);
    InitLocale();
    if (savedLcAll_)
      setenv("LC_ALL", savedLcAll_->c_str(), 1);
    else
      unsetenv("LC_ALL");
  }

  // Call it once per test: a second call would save the test's own LC_ALL as the one to restore.
  void InitWith(const char* lcAll) {
    if (const char* value = std::getenv("LC_ALL")) savedLcAll_ = value;
    setenv("LC_ALL", lcAll, 1);
    InitLocale();
  }

  // std::locale throws runtime_error for a name the system does not know.
  static bool Installed(const char* name) {
    try {
      std::locale{name};
      return true;
    } catch (const std::runtime_error&) {
      return false;
    }
  }

 private:
  std::optional<std::string> savedLcAll_;
};

TEST_F(LocaleTest, AMissingLocaleFallsBackToCWithALogLine) {
  std::vector<std::string> lines;
  log::SetCapture(&lines);
  InitWith("xx_XX.UTF-8");
  log::SetCapture(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("xx_XX.UTF-8"));
  // Both the locale for display and the C library's own must end up as "C".
  EXPECT_EQ(UserLocale().name(), "C");
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
}

TEST_F(LocaleTest, GermanShowsNumbersAndDatesTheGermanWayButFilesStayC) {
  if (!Installed("de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  InitWith("de_DE.UTF-8");
  EXPECT_EQ(FormatNumber(1234567.25, 2), "1.234.567,25");
  EXPECT_EQ(FormatWhole(-12345), "-12.345");
  // 12:00 UTC on 14 March 2024. The pattern leaves the hour open because the machine's time zone
  // is not fixed here.
  const std::chrono::system_clock::time_point noonUtc(std::chrono::seconds(1710417600));
  EXPECT_THAT(FormatDateTime(noonUtc), ::testing::MatchesRegex("14\\.03\\.2024 ..:00:00"));
  // What save and content files rely on.
  EXPECT_EQ(std::to_string(0.5), "0.500000");
  // With a German LC_NUMERIC, strtod would stop at the dot and return 0.
  EXPECT_DOUBLE_EQ(std::strtod("0.25", nullptr), 0.25);
  // A new stream takes the global C++ locale, so this shows that it has no German grouping or
  // comma.
  std::ostringstream stream;
  stream << 1234.5;
  EXPECT_EQ(stream.str(), "1234.5");
}

}  // namespace
}  // namespace engine
