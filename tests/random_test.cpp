// The generator: known values after seeding, repeatability, the ranges it
// deals out, and the clock's seed text.
#include <set>
#include <string>
#include <vector>

#include "rules/random.h"
#include "support/fixture.h"

namespace zorp::test {
namespace {

class RandomTest : public ZorpTest {};

std::vector<int32_t> Draw(const std::string& seed, int n) {
  RandomState rng;
  SeedRandom(rng, seed);
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(NextRandom(rng));
  return out;
}

TEST_F(RandomTest, EmptySeedFillsTheKnownTableAndLagIndices) {
  SeedRandom(game.rng, "");
  const auto& t = game.rng.table;
  EXPECT_EQ(std::vector<int32_t>(t.begin() + 1, t.begin() + 6),
            (std::vector<int32_t>{361664808, 337713440, 60306652, 703687946, 843926952}));
  EXPECT_EQ(t[97], 607420101);
  EXPECT_EQ(game.rng.first, 55);
  EXPECT_EQ(game.rng.second, 24);
  EXPECT_EQ(game.rng.last, 77);
}

TEST_F(RandomTest, EmptySeedGivesTheKnownRawValuesAndDice) {
  EXPECT_EQ(Draw("", 5),
            (std::vector<int32_t>{697378544, 428181408, 993509855, 255422504, 265565954}));
  SeedRandom(game.rng, "");
  std::vector<int> dice;
  for (int i = 0; i < 20; ++i) dice.push_back(RandomRange(game.rng, 1, 6));
  EXPECT_EQ(dice, (std::vector<int>{3, 1, 6, 3, 3, 5, 1, 2, 1, 4, 3, 4, 6, 6, 4, 2, 5, 4, 1, 5}));
}

TEST_F(RandomTest, FirstDrawSwapsTheNewDifferenceIntoShuffleEntry91) {
  SeedRandom(game.rng, "");
  const RandomState before = game.rng;
  int32_t x = before.table[55] - before.table[24];  // both below 10^9: no overflow
  if (x < 0) x += 1000000000;
  EXPECT_EQ(NextRandom(game.rng), before.table[91]);
  EXPECT_EQ(game.rng.table[55], x);
  EXPECT_EQ(game.rng.table[91], x);
  EXPECT_EQ(game.rng.last, before.table[91]);
  EXPECT_EQ(game.rng.first, 54);
  EXPECT_EQ(game.rng.second, 23);
}

TEST_F(RandomTest, SeedingResetsTheWholeSequence) {
  const std::string clock = "12-23-202415:26:16 55575.52";
  const auto first = Draw(clock, 500);
  Draw("something else", 37);  // leaves the state elsewhere
  EXPECT_EQ(Draw(clock, 500), first);
  EXPECT_NE(Draw("12-23-202415:26:16 55575.53", 500), first);
}

TEST_F(RandomTest, SeedTextIsPaddedWithSpacesAndCutAfter83Characters) {
  EXPECT_EQ(Draw("   ", 50), Draw("", 50));
  const std::string fill(82, '7');
  EXPECT_NE(Draw(fill + "X", 50), Draw(fill + "Y", 50));    // 83rd character counts
  EXPECT_EQ(Draw(fill + "XA", 50), Draw(fill + "XB", 50));  // 84th does not
}

TEST_F(RandomTest, ClockSeedsKeepEveryRawValueBelowOneBillion) {
  for (const std::string seed : {"", "01-01-200000:00:00 0", "12-31-209923:59:59 86399.99"}) {
    SeedRandom(game.rng, seed);
    for (int i = 0; i < 20000; ++i) {
      const int32_t v = NextRandom(game.rng);
      ASSERT_GE(v, 0) << seed << " draw " << i;
      ASSERT_LT(v, 1000000000) << seed << " draw " << i;
    }
  }
}

TEST_F(RandomTest, RangesGiveEveryValueAndNothingOutside) {
  struct Case {
    int lo, hi;
  };
  constexpr Case kCases[] = {{1, 6}, {-12, 12}, {0, 0}, {-3, -1}};
  SeedRandom(game.rng, "03-04-202411:22:33 40953.17");
  for (const Case& c : kCases) {
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
      const int v = RandomRange(game.rng, c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.lo << ".." << c.hi;
  }
}

TEST_F(RandomTest, HighCharacterCodesWrapWithoutLeavingTheTable) {
  // Codes of 123 and up start the table above 10^9, so differences wrap
  // around and a few outputs go negative, which sends the shuffle index below
  // 56. The sequence must stay repeatable and the lag indices in range (a
  // sanitizer build checks the arithmetic on this path).
  const std::string high(83, '\xFF');
  SeedRandom(game.rng, high);
  for (int i = 0; i < 100000; ++i) {
    NextRandom(game.rng);
    ASSERT_GE(game.rng.first, 1);
    ASSERT_LE(game.rng.first, 55);
    ASSERT_GE(game.rng.second, 1);
    ASSERT_LE(game.rng.second, 55);
  }
  EXPECT_EQ(Draw(high, 300), Draw(high, 300));
}

TEST_F(RandomTest, EmptyRangeStillDrawsAndGivesItsLowEnd) {
  SeedRandom(game.rng, "");
  EXPECT_EQ(RandomRange(game.rng, 5, 4), 5);
  EXPECT_EQ(RandomRange(game.rng, -32768, 32767), -32768);
  EXPECT_EQ(game.rng.last, Draw("", 2)[1]);  // two values were used up
}

LocalTime At(int y, int mo, int d, int h, int mi, double s) {
  LocalTime t;
  t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
  return t;
}

TEST_F(RandomTest, SeedTextFromTheClock) {
  struct Case {
    LocalTime now;
    const char* text;
  };
  const Case kCases[] = {
      {At(2024, 12, 23, 15, 26, 15.52), "12-23-202415:26:16 55575.52"},
      {At(2024, 1, 5, 8, 3, 7), "01-05-202408:03:07 28987"},          // whole second: no point
      {At(2024, 1, 5, 0, 1, 40.1), "01-05-202400:01:40 100.1"},       // trailing zero dropped
      {At(2024, 1, 5, 0, 0, 0), "01-05-202400:00:00 0"},
      {At(2024, 1, 5, 0, 0, 0.05), "01-05-202400:00:00 .05"},        // below one: no zero
      {At(2024, 1, 5, 0, 0, 0.5), "01-05-202400:00:01 .5"},
      {At(2024, 1, 5, 12, 0, 0.49), "01-05-202412:00:00 43200.49"},  // rounds down
      {At(2024, 1, 5, 12, 0, 0.5), "01-05-202412:00:01 43200.5"},    // half rounds up
      {At(2024, 1, 5, 7, 8, 9.996), "01-05-202407:08:10 25689.99"},  // hundredths cut
      {At(2024, 1, 5, 10, 14, 59.7), "01-05-202410:15:00 36899.7"},  // 60 carries
      {At(2024, 1, 5, 10, 59, 59.5), "01-05-202411:00:00 39599.5"},
      {At(2024, 12, 31, 23, 59, 59.99), "01-01-202500:00:00 86399.99"},  // into the next day
      {At(2024, 2, 28, 23, 59, 59.6), "02-29-202400:00:00 86399.6"},
      {At(2023, 2, 28, 23, 59, 59.999), "03-01-202300:00:00 86399.99"},
      {At(2024, 12, 31, 23, 59, 59.49), "12-31-202423:59:59 86399.49"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(SeedText(c.now), c.text);
    EXPECT_TRUE(IsSeedText(c.text)) << c.text;  // the next day's midnight too
  }
}

// A saved generator's seed must be one the clock writes.
TEST_F(RandomTest, OnlyTheClocksSeedTextsAreSeedTexts) {
  struct Case {
    const char* text;
    bool seed;
  };
  const Case kCases[] = {
      {"12-23-202415:26:16 55575.52", true},
      {"12-24-199915:26:16 55575.52", true},    // any day
      {"01-01-202500:00:00 86399.5", true},     // rounded up to the next day's midnight
      {"", false},
      {"abracadabra", false},
      {"12-23-202415:26:16 55575.52 ", false},  // a trailing space
      {"12-23-202415:26:17 55575.52", false},   // the time disagrees with the seconds
      {"13-23-202415:26:16 55575.52", false},   // no thirteenth month
      {"02-30-202415:26:16 55575.52", false},   // no February 30th
      {"12-23-202415:26:16 55575.520", false},  // not as a single-precision number is written
      {"12-23-202415:26:16 86400", false},      // past the day
      {"12-23-202400:00:00 -1", false},
      {"01-01-202500:00:00 3", false},          // midnight, but 3 s past it is 00:00:03
  };
  for (const Case& c : kCases) EXPECT_EQ(IsSeedText(c.text), c.seed) << c.text;
}

// The generator keeps the text it was seeded with and counts its draws.
TEST_F(RandomTest, TheGeneratorKeepsItsSeedAndCountsItsDraws) {
  RandomState r;
  SeedRandom(r, std::string(90, 'x'));
  EXPECT_EQ(r.seed, std::string(83, 'x'));  // the bytes that count
  for (int i = 0; i < 7; ++i) NextRandom(r);
  RandomRange(r, 1, 6);
  EXPECT_EQ(r.draws, 8);
}

TEST_F(RandomTest, SeedTextGivesBackTheHundredthsOfTheReading) {
  // The last part, written through single precision, must give back exactly
  // the hundredths it was made from: a stride through the day, then every
  // hundredth of the last hour, where single precision is at its coarsest.
  for (long cs = 0; cs < 8640000; cs += cs < 8280000 ? 11 : 1) {
    const LocalTime now = At(2024, 6, 1, static_cast<int>(cs / 360000),
                             static_cast<int>(cs / 6000 % 60), (cs % 6000) / 100.0);
    const std::string text = SeedText(now);
    const std::string tail = text.substr(18);
    ASSERT_EQ(tail[0], ' ');
    char expect[32];
    std::snprintf(expect, sizeof expect, "%ld.%02ld", cs / 100, cs % 100);
    std::string e = expect;
    e.erase(e.find_last_not_of('0') + 1);
    if (e.back() == '.') e.pop_back();
    if (e.rfind("0.", 0) == 0) e.erase(0, 1);
    ASSERT_EQ(tail.substr(1), e) << text;
    ASSERT_LE(tail.size(), 9u);  // space + 7 digits + point
  }
}

}  // namespace
}  // namespace zorp::test
