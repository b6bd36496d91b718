// The one UTF-8 decoder: every length, and every way a sequence can be
// malformed, each of which is one invalid byte so a reader steps over it.
#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"
#include "base/utf8.h"

namespace zorp::test {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  char32_t codePoint;  // for a valid character
  size_t length;
  bool valid;
};
const DecodeCase kCases[] = {
    {"ASCII", "A", U'A', 1, true},
    {"two bytes", "\xC3\xA9", U'\u00E9', 2, true},
    {"three bytes", "\xE2\x95\x94", U'\u2554', 3, true},
    {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
    {"the highest code point", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
    {"a stray continuation", "\x80", 0, 1, false},
    {"an overlong lead", "\xC0\xAF", 0, 1, false},
    {"an overlong three-byte form", "\xE0\x80\xAF", 0, 1, false},
    {"a surrogate", "\xED\xA0\x80", 0, 1, false},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 1, false},
    {"a lead above F4", "\xF5\x80\x80\x80", 0, 1, false},
    {"a lead cut short by the end", "\xE2\x95", 0, 1, false},
    {"a lead followed by ASCII", "\xC3" "A", 0, 1, false},
};

TEST(Utf8, DecodesEveryLengthAndRefusesEveryMalformedSequence) {
  for (const DecodeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const Utf8Char got = DecodeUtf8At(c.bytes, 0);
    EXPECT_EQ(got.valid, c.valid);
    EXPECT_EQ(got.length, c.length);
    if (c.valid) {
      EXPECT_EQ(got.codePoint, c.codePoint);
    }
  }
  EXPECT_FALSE(DecodeUtf8At("A", 1).valid);  // past the end
}

TEST(Utf8, TextWithAMalformedByteReadsAsCodePageBytesWithAQuestionMark) {
  EXPECT_EQ(Utf8ToCp437("\xE2\x95\x94\xE2\x95\x90x"), "\xC9\xCDx");
  EXPECT_EQ(Utf8ToCp437("a\x80" "b\xC3"), "a?b?");
}

}  // namespace
}  // namespace zorp::test
