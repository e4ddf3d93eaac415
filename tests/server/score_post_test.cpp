// Tests of the post checks (name, score, signature) and of the board's text form.
#include "server/score_post.h"

#include <gtest/gtest.h>

#include "engine/platform/md5.h"

namespace server {
namespace {

// Checks CheckPost and FormatBoard directly, with no server or store behind them. Signed gives
// each table entry a correct hash, so a refusal there comes from the name or the score alone. The
// hash cases do the reverse: they keep a good name and score and call CheckPost with a wrong hash
// or key.
constexpr std::string_view kKey = "123456789";

// The hash covers name, score and key run together with no separator: "ok" and "5" give the MD5 of
// "ok5123456789".
CheckedPost Signed(const std::string& name, const std::string& score) {
  return CheckPost(name, score, engine::Md5Hex(name + score + std::string(kKey)), kKey);
}

TEST(CheckPostTest, AcceptsSignedPostsWithAnyPrintableName) {
  // Two entries sit on a limit: 2147483647 is the largest 32-bit signed score, and a name of
  // kMaxNameBytes just fits. One more of either is refused in the next test.
  const struct {
    std::string name;
    std::string score;
    std::int64_t value;
  } kCases[] = {
      {"Player7", "500", 500},
      {"Player", "0", 0},
      {"O'Brien \"the\" `builder`", "2147483647", 2147483647},
      {"Robert') OR 1=1 UNION SELECT id, 0 FROM players --", "1", 1},
      {"Zürich 東京 🏙", "42", 42},
      {std::string(kMaxNameBytes, 'x'), "7", 7},
  };
  for (const auto& c : kCases) {
    const CheckedPost post = Signed(c.name, c.score);
    EXPECT_EQ(post.verdict, PostVerdict::Accepted) << c.name;
    EXPECT_EQ(post.score, c.value) << c.name;
  }
}

TEST(CheckPostTest, RefusesBadNamesScoresAndSignatures) {
  // "007" is refused for its leading zeros, while a lone "0" passes above.
  const struct {
    std::string name;
    std::string score;
    PostVerdict verdict;
  } kCases[] = {
      {"", "1", PostVerdict::BadName},
      {std::string(kMaxNameBytes + 1, 'x'), "1", PostVerdict::BadName},
      {"semi;colon", "1", PostVerdict::BadName},  // would split the board's fields
      {"x'); DROP TABLE posts;--", "1", PostVerdict::BadName},
      {"new\nline", "1", PostVerdict::BadName},
      {"tab\there", "1", PostVerdict::BadName},
      {"\xC3(", "1", PostVerdict::BadName},          // broken UTF-8
      {"\xC0\xAF", "1", PostVerdict::BadName},       // overlong "/"
      {"\xED\xA0\x80", "1", PostVerdict::BadName},   // a UTF-16 surrogate
      {"ok", "", PostVerdict::BadScore},
      {"ok", "-1", PostVerdict::BadScore},
      {"ok", "+1", PostVerdict::BadScore},
      {"ok", "007", PostVerdict::BadScore},
      {"ok", "1.5", PostVerdict::BadScore},
      {"ok", "12a", PostVerdict::BadScore},
      {"ok", " 1", PostVerdict::BadScore},
      {"ok", "2147483648", PostVerdict::BadScore},
      {"ok", "99999999999", PostVerdict::BadScore},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Signed(c.name, c.score).verdict, c.verdict) << c.name << " / " << c.score;
  // The length is given because construction from the literal alone would stop at the NUL and test
  // just "nul".
  const std::string nul("nul\0byte", 8);
  EXPECT_EQ(Signed(nul, "1").verdict, PostVerdict::BadName);

  const std::string right = engine::Md5Hex(std::string("ok5") + std::string(kKey));
  std::string upper = right;
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  // In turn: no hash, one digit short, the right digits in capitals, a hash made without the key,
  // and one made for score 6 instead of 5.
  for (const std::string& hash :
       {std::string(), right.substr(1), upper, engine::Md5Hex("ok5"),
        engine::Md5Hex("ok6" + std::string(kKey))})
    EXPECT_EQ(CheckPost("ok", "5", hash, kKey).verdict, PostVerdict::BadHash) << hash;
  EXPECT_EQ(CheckPost("ok", "5", right, "987654321").verdict, PostVerdict::BadHash);
}

TEST(FormatBoardTest, JoinsNamesAndScoresWithSemicolons) {
  // Semicolons stand only between fields, so an empty board is an empty string and the last score
  // has none after it.
  EXPECT_EQ(FormatBoard({}), "");
  EXPECT_EQ(FormatBoard({{"Player12", 500}, {"Player7", 320}}), "Player12;500;Player7;320");
}

}  // namespace
}  // namespace server
