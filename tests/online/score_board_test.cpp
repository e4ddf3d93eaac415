// Tests of the board answer's parsing, the posting query's form and the digest.
#include "online/score_board.h"

#include <gtest/gtest.h>

#include "online/hs_controller.h"

namespace game::score {
namespace {

// Feeds fixed texts to the board parser, the query writer and the digest, and compares the results
// with literal values, so no server or engine is needed. Fields builds a numbered board body for
// the limit test: two pairs give "Player0;0;Player1;1;". The table tests print the failing case's
// label or text with the mismatch.
std::string Fields(int pairs) {
  std::string body;
  for (int i = 0; i < pairs; ++i) body += "Player" + std::to_string(i) + ";" + std::to_string(i) + ";";
  return body;
}

TEST(ParseBoardTest, KeepsOnlyCompletePairsUpToTheLimit) {
  // Fields are cut at the semicolons, and a name without a score is dropped. ";;x;" gives "", "",
  // "x" and "", hence two pairs, whereas "Player12;500;" leaves one empty field over and keeps one
  // pair.
  const struct {
    const char* what;
    std::string body;
    std::vector<BoardPair> pairs;
  } kCases[] = {
      {"four fields", "Player12;500;Player7;320", {{"Player12", "500"}, {"Player7", "320"}}},
      {"trailing separator", "Player12;500;", {{"Player12", "500"}}},
      {"odd field left over", "a;1;b", {{"a", "1"}}},
      {"empty body", "", {}},
      {"single field", "lonely", {}},
      {"empty fields kept as sent", ";;x;", {{"", ""}, {"x", ""}}},
      {"score text unchanged", "a; 007 ", {{"a", " 007 "}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(ParseBoard(c.body, 99), c.pairs) << c.what;
}

TEST(ParseBoardTest, StopsAtNinetyNinePairs) {
  const auto pairs = ParseBoard(Fields(150), 99);
  ASSERT_EQ(pairs.size(), 99u);
  // The extra parentheses keep the macro from splitting the braces at their comma.
  EXPECT_EQ(pairs.front(), (BoardPair{"Player0", "0"}));
  // Counting starts at 0, so the 99th pair is number 98 and the last 51 are dropped.
  EXPECT_EQ(pairs.back(), (BoardPair{"Player98", "98"}));
  EXPECT_EQ(ParseBoard(Fields(40), 99).size(), 40u);
}

TEST(PostQueryTest, WritesNameScoreHashInOrderWithALeadingAmpersand) {
  EXPECT_EQ(PostQuery("Player7", 1234, "abc"), "&name=Player7&score=1234&hash=abc");
  EXPECT_EQ(PostQuery("Player", 0, "h"), "&name=Player&score=0&hash=h");
  // Separators, spaces and UTF-8 in a name are escaped byte by byte.
  EXPECT_EQ(PostQuery("a b&c=d;Zü", 5, "h"), "&name=a%20b%26c%3Dd%3BZ%C3%BC&score=5&hash=h");
}

TEST(Md5SumTest, GivesThirtyTwoLowercaseHexDigits) {
  const struct {
    std::string text;
    std::string digest;
  } kCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"Player7500123456789", "9f35551185ebf5fa57888966b032c079"},
      {"Stadt Z\xC3\xBCrich", "480f35ce68bf44b2dd5a531fe76a8e79"},  // UTF-8 bytes
      {"Player132", "005d5d8d1657044605c69c5db7c4cdb0"},             // leading zero bytes kept
  };
  for (const auto& c : kCases) EXPECT_EQ(HSController::Md5Sum(c.text), c.digest) << c.text;
}

}  // namespace
}  // namespace game::score
