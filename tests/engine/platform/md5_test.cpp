// Tests of the MD5 text digest against the RFC 1321 test suite.
#include "engine/platform/md5.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares Md5Hex with published digests and then with input holding a zero byte. The 62-character
// and 80-digit inputs need a second 64-byte block, the first of them only because of the padding
// and length that MD5 appends.
TEST(Md5Test, MatchesTheRfc1321TestSuite) {
  const struct {
    std::string_view input;
    std::string_view digest;
  } kCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : kCases) EXPECT_EQ(Md5Hex(c.input), c.digest) << '"' << c.input << '"';
}

TEST(Md5Test, HashesEveryByteIncludingZeros) {
  // The length 3 is given because a plain literal would end at the zero and hash only "a".
  EXPECT_EQ(Md5Hex(std::string_view("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

}  // namespace
}  // namespace engine
