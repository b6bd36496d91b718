// Reading typed fields as numbers: the accepted prefix, what reads as 0,
// rounding half to even and the clamp into 32 bits.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "kit/number.h"

namespace zorp {
namespace {

// Checks two readers of typed text with tables of input and expected value. ReadNumber gives a
// double and turns text without a number into 0; ReadRoundedNumber gives a 32-bit integer for the
// same kind of text, so its table adds ties and values at the limits.
struct ReadCase {
  const char* text;
  double value;
};
// An exponent counts only with digits behind it: "1e+" reads as 1, "-2.5e1x" as -25. Only spaces
// are skipped in front, so a tab gives 0.
const ReadCase kReadCases[] = {
    {"3", 3},          {"  3", 3},         {"3  ", 3},          {"12abc", 12},
    {"abc", 0},        {"", 0},            {"   ", 0},          {"-", 0},
    {".", 0},          {"+", 0},           {"-.", 0},           {"+.5", 0.5},
    {".5", 0.5},       {"5.", 5},          {"-2.5e1x", -25},    {"1e", 1},
    {"1e+", 1},        {"1E2", 100},       {"2e-1", 0.2},       {"1.2.3", 1.2},
    {"1 2", 1},        {"1,000", 1},       {"0x10", 0},         {"--1", 0},
    {"+-1", 0},        {"\x82", 0},        {"9.6", 9.6},        {"007", 7},
    {"inf", 0},        {"nan", 0},         {"e5", 0},           {"1e-400", 0},
    {"  -0", 0},       {"\t5", 0},
};

TEST(ReadNumber, TakesTheLongestDecimalPrefixAfterLeadingSpaces) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value);
  }
  // Infinity is compared exactly, because EXPECT_DOUBLE_EQ would also accept the largest finite
  // double.
  EXPECT_EQ(ReadNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("-1e400"), -std::numeric_limits<double>::infinity());
}

struct RoundCase {
  const char* text;
  int32_t value;
};
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4. Overflow ends at the nearer limit, also
// from the infinity that "1e400" reads as.
const RoundCase kRoundCases[] = {
    {"9.6", 10},   {"2.5", 2},      {"3.5", 4},         {"-2.5", -2},          {"0.5", 0},
    {"1.5", 2},    {"9.5", 10},     {"10.5", 10},       {"0.49", 0},           {"-0.6", -1},
    {"900", 900},  {"abc", 0},      {"1e30", kMax},     {"-1e30", kMin},       {"1e400", kMax},
    {"2147483647", kMax},           {"2147483648", kMax}, {"-2147483648", kMin},
    {"-2147483649", kMin},          {"2147483646.6", kMax},
};

TEST(ReadRoundedNumber, RoundsHalfToEvenAndClampsIntoThirtyTwoBits) {
  for (const RoundCase& c : kRoundCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadRoundedNumber(c.text), c.value);
  }
}

}  // namespace
}  // namespace zorp
