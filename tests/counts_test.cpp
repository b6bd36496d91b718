// The records' counts kept by the turn machine, over whole games that the
// computer's choices play: each seat's turns equal the turns it ended (a
// bank, a ZORP! closed, the bank the final-round notice posts), its best
// turn the largest turn score it banked; dice set by hand mark the game.
#include <gtest/gtest.h>

#include <algorithm>

#include "computer/strategy.h"
#include "rules/machine.h"

namespace zorp::test {
namespace {

using namespace strategy;

// The action the computer takes at the game's step (in the selection: its
// marks once set, to score them).
Action ComputersAction(const Game& g, const std::string& seed) {
  const Situation s = SituationOf(g, g.currentPlayer);
  switch (g.step) {
    case Step::kNewPass: return Seed(seed);
    case Step::kPrompt: return Do(ShouldThrow(s, Style::kForPoints) ? Act::kThrow : Act::kBank);
    case Step::kSelection: {
      std::array<int16_t, 7> faces{};
      for (int i = 1; i <= 6; ++i) faces[i] = g.inPlay[i] ? g.face[i] : 0;
      const std::array<bool, 7> marks = DiceToMark(s, faces, Style::kForPoints);
      for (int i = 1; i <= 6; ++i)
        if (g.inPlay[i] && g.saved[i] != marks[i]) return SetMarks(marks);
      return Do(Act::kScore);
    }
    default: return Do(Act::kClose);
  }
}

TEST(CountsTest, TurnsAndBestTurnsAreThoseEachSeatPlayedAndBanked) {
  const char* kCases[] = {"one", "two", "three"};
  for (const char* seed : kCases) {
    SCOPED_TRACE(seed);
    Game g = NewGame({"", "ann", "bob", "cy"}, 3, 10000);
    std::array<int32_t, 7> ended{}, banked{};
    for (int step = 0; g.step != Step::kOver && step < 100000; ++step) {
      const Action a = ComputersAction(g, std::string(seed) + std::to_string(step));
      const int p = g.currentPlayer;
      const bool bank = g.step == Step::kPrompt && a.act == Act::kBank;
      if (bank) banked[p] = std::max(banked[p], g.turnScore);
      // a bank ends the turn, but the first over the top waits for the notice
      const bool notice = g.players[p].score + g.turnScore >= g.winningScore && g.overTheTop == 0;
      if (g.step == Step::kZorp || (bank && !notice) || g.step == Step::kFinalRound) ++ended[p];
      g = Advance(g, a).game;
    }
    ASSERT_EQ(g.step, Step::kOver);
    EXPECT_FALSE(g.diceSetByHand);
    for (int p = 1; p <= 3; ++p) {
      EXPECT_EQ(g.turns[p], ended[p]) << p;
      EXPECT_EQ(g.bestTurn[p], banked[p]) << p;
      EXPECT_GT(g.turns[p], 5) << p;  // a game to 10,000 takes a few turns
    }
  }
}

TEST(CountsTest, DiceSetByHandMarkTheGame) {
  Game g = Advance(NewGame({"", "ann"}, 1, 10000), Seed("x")).game;
  ASSERT_EQ(g.step, Step::kPrompt);
  EXPECT_FALSE(Advance(g, Do(Act::kThrow)).game.diceSetByHand);
  EXPECT_TRUE(Advance(g, SetFaces({0, 1, 1, 1, 2, 3, 4})).game.diceSetByHand);
}

}  // namespace
}  // namespace zorp::test
