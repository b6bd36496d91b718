// Number patterns: right-aligned digit fields, thousands separators, the
// minus sign in front of the first digit, "%" before a number too wide, and
// several fields in one pattern with the text between them kept.
#include <gtest/gtest.h>

#include "game/numfmt.h"

namespace zorp {
namespace {

struct Case {
  const char* pattern;
  int64_t number;
  const char* shown;
};

constexpr Case kCases[] = {
    {"#", 4, "4"},
    {"#", 0, "0"},
    {"#", 12, "%12"},
    {"#", -1, "%-1"},
    {"##,###", 0, "     0"},
    {"##,###", 50, "    50"},
    {"##,###", 999, "   999"},
    {"##,###", 1000, " 1,000"},
    {"##,###", 1050, " 1,050"},
    {"##,###", 12345, "12,345"},
    {"##,###", 123456, "%123,456"},
    {"###,###", -500, "   -500"},
    {"###,###", -1500, " -1,500"},
    {"###,###", 10000, " 10,000"},
    {"###,###", 999999, "999,999"},
    {"###,###", -99999, "-99,999"},
    {"###,###", -100000, "%-100,000"},
    {"###,###", 1000000, "%1,000,000"},
    {"###,###", 2147483647, "%2,147,483,647"},
    {"###,###", -2147483648LL, "%-2,147,483,648"},
    {"####", 8000, "8000"},
    {"####", 150, " 150"},
    {"###", 50, " 50"},
};

TEST(NumberPatterns, OneNumberInAField) {
  for (const Case& c : kCases) EXPECT_EQ(FormatNumber(c.pattern, c.number), c.shown) << c.pattern << " " << c.number;
}

struct MultiCase {
  const char* pattern;
  int64_t a, b;
  const char* shown;
};

constexpr MultiCase kMulti[] = {
    {"# ONE  =============>  ### points", 1, 100, "1 ONE  =============>  100 points"},
    {"# FIVE  ============>  ### points", 1, 50, "1 FIVE  ============>   50 points"},
    {"THREE # 's =========> #### points", 4, 400, "THREE 4 's =========>  400 points"},
    {"SIX # 's ===========> #### points", 1, 8000, "SIX 1 's ===========> 8000 points"},
    {"Die #?", 3, 0, "Die 3?"},
    // Text around the fields stays as written, also "." and "," that stand
    // beside no digit position.
    {"SM. STRAIGHT, =====> #### points", 1000, 0, "SM. STRAIGHT, =====> 1000 points"},
    {"#,", 7, 0, "7,"},
};

TEST(NumberPatterns, FieldsTakeTheNumbersInOrderAndTheTextStays) {
  for (const MultiCase& c : kMulti)
    EXPECT_EQ(FormatUsing(c.pattern, {c.a, c.b}), c.shown) << c.pattern;
}

TEST(NumberPatterns, ATooWideNumberPushesTheTextAfterItRight) {
  EXPECT_EQ(FormatUsing("[##] and [#]", {123, 45}), "[%123] and [%45]");
}

}  // namespace
}  // namespace zorp
