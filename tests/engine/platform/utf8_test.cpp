// Tests of the UTF-8 check: well-formed text of every sequence length, and each kind of fault.
#include "engine/platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Feeds IsValidUtf8 byte strings it must accept, from the empty one up to four-byte sequences, and
// then a table of strings it must refuse, each with a label that is printed on failure.
TEST(Utf8Test, AcceptsWellFormedTextOfEveryLength) {
  // The NUL string needs its explicit length, because construction from a plain char pointer would
  // stop at the NUL and give an empty string.
  for (const std::string& text : {std::string(), std::string("4711"), std::string("\x00", 1),
                                  std::string("Çiğli"), std::string("\xe2\x82\xac"),
                                  std::string("\xf0\x9f\x8f\xa0"), std::string("\xf4\x8f\xbf\xbf")})
    EXPECT_TRUE(IsValidUtf8(text)) << text;
}

TEST(Utf8Test, RejectsEachKindOfMalformedSequence) {
  // A hex escape takes in every hex digit that follows it, so text placed right after one must
  // start with another character, as the z does here.
  const struct {
    const char* what;
    std::string bytes;
  } kCases[] = {
      {"a stray continuation byte", "ab\x80"},
      {"a byte that starts nothing", "\xff"},
      {"a truncated sequence at the end", "Ad\xc3"},
      {"a lead byte followed by ASCII", "\xe2\x82z"},
      {"an overlong two-byte form", "\xc0\xaf"},
      {"an overlong three-byte form", "\xe0\x80\xaf"},
      {"an overlong four-byte form", "\xf0\x80\x80\xaf"},
      {"a surrogate", "\xed\xa0\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80"},
  };
  for (const auto& c : kCases) EXPECT_FALSE(IsValidUtf8(c.bytes)) << c.what;
}

}  // namespace
}  // namespace engine
