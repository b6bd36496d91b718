// The computer's decisions on a fixed table of situations, as they were
// recorded: a change to how the strategy reaches the game's rules must not
// change one throw, bank or mark. A change meant to alter its play records
// the table again (the failure prints the new one).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "computer/strategy.h"

namespace zorp::test {
namespace {

using strategy::Situation;
using strategy::Style;

constexpr Style kStyles[] = {Style::kToWin, Style::kPointsAndLastTurn, Style::kForPoints};

// The situations: two or three seats, scores behind, level and ahead, a
// race to 10,000 or a game to 20,000, before and in the final round.
std::vector<Situation> Situations() {
  struct Scores {
    int32_t me, other;
  };
  const Scores kScores[] = {{0, 0}, {-500, 3000}, {4000, 4000}, {9000, 2500}, {6000, 12500}};
  std::vector<Situation> all;
  for (int seats : {2, 3})
    for (const Scores& sc : kScores)
      for (int32_t winning : {10000, 20000})
        for (int over : {0, 2}) {
          Situation s;
          s.me = 1, s.numPlayers = seats, s.winningScore = winning, s.overTheTop = over;
          s.lastTurn = over != 0;
          for (int q = 1; q <= seats; ++q) s.present[q] = true, s.scores[q] = sc.other;
          s.scores[1] = sc.me;
          all.push_back(s);
        }
  return all;
}

// T to throw, B to bank, for each situation, turn score and dice count.
std::string Banks(Style style) {
  std::string out;
  for (Situation s : Situations())
    for (int32_t turn : {0, 300, 950, 1000, 2500})
      for (int dice = 1; dice <= 6; ++dice) {
        s.turnScore = turn, s.diceToThrow = dice;
        out += strategy::ShouldThrow(s, style) ? 'T' : 'B';
      }
  return out;
}

// The marks as a letter a situation and throw (a + the set of locations).
std::string Keeps(Style style) {
  const std::array<int16_t, 7> kThrows[] = {
      {0, 1, 5, 2, 3, 3, 6}, {0, 1, 1, 1, 5, 5, 2}, {0, 2, 2, 2, 5, 4, 6}, {0, 0, 0, 1, 5, 2, 4},
      {0, 1, 2, 3, 4, 5, 5}, {0, 0, 0, 0, 5, 1, 3}, {0, 4, 4, 4, 4, 1, 6}, {0, 0, 0, 0, 0, 5, 2},
  };
  std::string out;
  for (Situation s : Situations())
    for (int32_t turn : {0, 950}) {
      s.turnScore = turn;
      for (const auto& faces : kThrows) {
        const std::array<bool, 7> marks = strategy::DiceToMark(s, faces, style);
        int set = 0;
        for (int i = 1; i <= 6; ++i) set |= marks[i] ? 1 << (i - 1) : 0;
        out += static_cast<char>(set < 26 ? 'a' + set : set < 52 ? 'A' + set - 26 : '0' + set - 52);
      }
    }
  return out;
}

// FNV-1a of the decisions, so the record stays a line a style.
uint64_t Digest(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

TEST(StrategyRecordTest, ThrowsBanksAndMarksAreAsRecorded) {
  struct Record {
    uint64_t banks, keeps;  // digests of 1,200 and 640 decisions
  };
  const Record kRecorded[] = {
      {3094496109542399957ull, 2468947293286970690ull},
      {16736152622445074213ull, 7393281668950207141ull},
      {3328482189326093861ull, 11592055220716133125ull},
  };
  for (size_t k = 0; k < std::size(kStyles); ++k) {
    const std::string banks = Banks(kStyles[k]), keeps = Keeps(kStyles[k]);
    EXPECT_EQ(Digest(banks), kRecorded[k].banks) << "style " << k << " banks " << banks;
    EXPECT_EQ(Digest(keeps), kRecorded[k].keeps) << "style " << k << " keeps " << keeps;
  }
}

}  // namespace
}  // namespace zorp::test
