// zorp-strength's command line: the runs it measures, its help and version,
// and each wrong argument named in one line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/strength_args.h"

namespace zorp::strength {
namespace {

using strategy::Style;

// The rows leave different options out, so they pin the defaults as well: seed "1", 8 jobs,
// playing to win and, for a turns run, an empty opponent. The last row puts --computer before
// --games, so order must not matter.
TEST(StrengthArgs, RunsAsAsked) {
  struct Case {
    std::vector<std::string_view> args;
    long long count;
    bool games;
    std::string against, seed;
    int jobs;
    Style style;
  };
  const Case kCases[] = {
      {{"--turns", "1000"}, 1000, false, "", "1", 8, Style::kToWin},
      {{"--games", "50", "--against", "best-points", "--seed", "x y", "--jobs", "3"}, 50, true, "best-points",
       "x y", 3, Style::kToWin},
      {{"--computer", "points-and-last-turn", "--games", "7", "--against", "keep-all-bank-300"}, 7, true,
       "keep-all-bank-300", "1", 8, Style::kPointsAndLastTurn},
  };
  for (const Case& c : kCases) {
    // The trace gives the argument count, 2, 8 or 6, which tells the three rows apart.
    SCOPED_TRACE(c.args.size());
    const Parsed p = ParseArgs(c.args);
    // A refusal ends the test here with its text, as the run's fields would tell nothing after it.
    ASSERT_EQ(p.ask, Ask::kMeasure) << p.refusal;
    EXPECT_EQ(p.run.count, c.count);
    EXPECT_EQ(p.run.games, c.games);
    EXPECT_EQ(p.run.against, c.against);
    EXPECT_EQ(p.run.seed, c.seed);
    EXPECT_EQ(p.run.jobs, c.jobs);
    EXPECT_EQ(p.run.style, c.style);
  }
}

TEST(StrengthArgs, HelpAndVersionStandAlone) {
  struct Case {
    std::vector<std::string_view> args;
    Ask ask;
  };
  const Case kCases[] = {
      {{"--help"}, Ask::kHelp},   {{"-h"}, Ask::kHelp},
      {{"--version"}, Ask::kVersion}, {{"-V"}, Ask::kVersion},
  };
  for (const Case& c : kCases) EXPECT_EQ(ParseArgs(c.args).ask, c.ask) << c.args[0] << " " << c.args.size();
}

TEST(StrengthArgs, AWrongArgumentIsNamedInOneLine) {
  struct Case {
    std::vector<std::string_view> args;
    std::string line;
  };
  // '-5' is taken as the value of '--turns', not as an option, and 99999999999, past a 32-bit int,
  // gets the same line as 0. An option that stands alone is refused before or after others and
  // quoted as typed: '-V', not '--version'.
  const Case kCases[] = {
      {{}, "nothing to measure: give --turns N or --games N"},
      {{"--turns"}, "'--turns' needs a value"},
      {{"--turns", "10k"}, "'--turns' takes a whole number above 0, not '10k'"},
      {{"--turns", "0"}, "'--turns' takes a whole number above 0, not '0'"},
      {{"--turns", "-5"}, "'--turns' takes a whole number above 0, not '-5'"},
      {{"--turns", "5", "--jobs", "0"}, "'--jobs' takes a whole number above 0, not '0'"},
      {{"--turns", "5", "--jobs", "99999999999"}, "'--jobs' takes a whole number above 0, not '99999999999'"},
      {{"--games", "5"}, "'--games' needs '--against keep-all-bank-300' or '--against best-points'"},
      {{"--games", "5", "--against", "me"}, "'--against' takes keep-all-bank-300 or best-points, not 'me'"},
      {{"--turns", "5", "--computer", "best"}, "'--computer' takes to-win or points-and-last-turn, not 'best'"},
      {{"--turn", "5"}, "unknown option '--turn'"},
      {{"1000"}, "unexpected argument '1000'"},
      {{"--turns", "5", "--help"}, "'--help' stands alone"},
      {{"-V", "--turns", "5"}, "'-V' stands alone"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    const Parsed p = ParseArgs(c.args);
    EXPECT_EQ(p.ask, Ask::kRefused);
    // A row holds only the middle of the text: the program's name goes before it and the hint to
    // '--help' on a second line after it.
    EXPECT_EQ(RefusalText(p), "zorp-strength: " + c.line + "\nTry 'zorp-strength --help' for more.\n");
  }
}

}  // namespace
}  // namespace zorp::strength
