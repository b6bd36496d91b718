// The score breakdown: one line per combination exactly as the game writes
// them, the roll's total on row 20, the turn score raised before the key,
// and after it the scored dice blank (the machine takes them out of play), the unmarked dice
// left as they were, the markers gone and the listing without a trace.
#include <gtest/gtest.h>

#include "game/breakdown.h"
#include "game/dice.h"
#include "game/numfmt.h"
#include "game/playscreen.h"
#include "rules/scoring.h"
#include "game/selection.h"
#include "support/reach.h"
#include "support/scenario.h"

namespace zorp::test {
namespace {

class BreakdownTest : public GeneratedScreenTest {
 protected:
  BreakdownTest() : GeneratedScreenTest(ZORP_DATA_DIR) { Players({"ann"}); }
  const Page& page0() { return TheConsole().page(0); }

  // A fresh set with these faces, `turn` points in hand before it, and the
  // dice at these locations marked and scored: the breakdown the machine
  // enters, its points added.
  void Throw(const std::string& faces, const std::string& marks, int turn = 0) {
    SetUpPlayScreen(game);
    ResetDice();
    Game g = SelectionOf(PromptWith(game, 1, 6, turn), faces);
    for (int i = 1; i <= 6; ++i) ShowFace(i, g.face[i]);
    for (char m : marks) g.saved[m - '0'] = true;
    g = Advance(Advance(g, SetMarks(g.saved)).game, Do(Act::kScore)).game;
    ASSERT_EQ(g.step, Step::kBreakdown);
    game = g;
    SetColours(15, 5);
    for (char m : marks) PrintAt(9, kFrameColumn[m - '0'], kSavedMarker);
    ShowScoreboard(game);
    ShowTurnStatus(game, 1, game.diceRemaining);
  }
};

std::string FormatTurn(int points) { return FormatNumber("##,###", points); }

struct Case {
  const char* faces;
  const char* marks;
  std::vector<const char*> lines;
  const char* total;
};

const Case kCases[] = {
    {"523466", "1", {"1 FIVE  ============>   50 points"}, "POINTS THIS ROLL ===>   50"},
    {"152346", "12",
     {"1 ONE  =============>  100 points", "1 FIVE  ============>   50 points"},
     "POINTS THIS ROLL ===>  150"},
    {"115523", "1234",
     {"2 ONES =============>  200 points", "2 FIVES ============>  100 points"},
     "POINTS THIS ROLL ===>  300"},
    // Three pairs: one line, also when the pairs are ONEs and FIVEs.
    {"115533", "123456", {"PAIRS ==============>  500 points"}, "POINTS THIS ROLL ===>  500"},
    {"234564", "12345", {"SM. STRAIGHT =======> 1000 points"}, "POINTS THIS ROLL ===> 1000"},
    {"123454", "12345", {"SM. STRAIGHT =======> 1000 points"}, "POINTS THIS ROLL ===> 1000"},
    {"123456", "123456", {"LG. STRAIGHT =======> 1500 points"}, "POINTS THIS ROLL ===> 1500"},
    {"123455", "123456",
     {"1 FIVE  ============>   50 points", "SM. STRAIGHT =======> 1000 points"},
     "POINTS THIS ROLL ===> 1050"},
    {"444236", "123", {"THREE 4 's =========>  400 points"}, "POINTS THIS ROLL ===>  400"},
    {"111236", "123", {"THREE 1 's =========> 1000 points"}, "POINTS THIS ROLL ===> 1000"},
    {"222333", "123456",
     {"THREE 2 's =========>  200 points", "THREE 3 's =========>  300 points"},
     "POINTS THIS ROLL ===>  500"},
    {"222115", "123456",
     {"2 ONES =============>  200 points", "1 FIVE  ============>   50 points",
      "THREE 2 's =========>  200 points"},
     "POINTS THIS ROLL ===>  450"},
    {"222215", "123456",
     {"1 ONE  =============>  100 points", "1 FIVE  ============>   50 points",
      "FOUR 2 's ==========>  400 points"},
     "POINTS THIS ROLL ===>  550"},
    {"555553", "12345", {"FIVE 5 's ==========> 2000 points"}, "POINTS THIS ROLL ===> 2000"},
    {"111115", "123456",
     {"1 FIVE  ============>   50 points", "FIVE 1 's ==========> 4000 points"},
     "POINTS THIS ROLL ===> 4050"},
    {"111111", "123456", {"SIX 1 's ===========> 8000 points"}, "POINTS THIS ROLL ===> 8000"},
    {"666666", "123456", {"SIX 6 's ===========> 4800 points"}, "POINTS THIS ROLL ===> 4800"},
};

TEST_F(BreakdownTest, EachCombinationHasItsLineAndTheTotalStandsOnRowTwenty) {
  for (const Case& c : kCases) {
    Throw(c.faces, c.marks, 1000);
    const int points = std::stoi(std::string(c.total).substr(22));
    Probe([&] {
      for (size_t k = 0; k < 3; ++k) {
        const int row = 17 + static_cast<int>(k);
        // past the last line, the box's interior as on the play screen below
        std::string expected = k < c.lines.size() ? c.lines[k] : Dump(page0(), row, 18, row, 50);
        EXPECT_EQ(Dump(Shown(), row, 18, row, 50), expected) << c.faces << " line " << k;
      }
      EXPECT_EQ(Dump(Shown(), 20, 18, 20, 43), c.total);
      EXPECT_EQ(game.turnScore, 1000 + points);  // before the key
      EXPECT_EQ(Dump(Shown(), 22, 36, 22, 41), FormatTurn(1000 + points));
    });
    keys.Type(" ");
    ShowBreakdown(game);
    EXPECT_TRUE(keys.empty());
  }
  EXPECT_EQ(probesRun, static_cast<int>(std::size(kCases)));
  ExpectInvariants();
}

TEST_F(BreakdownTest, AfterTheKeyTheScoredDiceLeavePlayAndTheListingLeavesNoTrace) {
  Throw("152346", "12");
  const Page before = page0();
  Probe([&] {
    EXPECT_EQ(TheConsole().shown(), 1);
    EXPECT_EQ(page0().bytes, before.bytes);  // the listing is on a page of its own
    EXPECT_EQ(Dump(Shown(), 24, 26, 24, 52), "press <any key> to continue");
    EXPECT_EQ(DumpAttrs(Shown(), 24, 26, 24, 26), "1F");
  });
  keys.Type("x");
  ShowBreakdown(game);
  EXPECT_EQ(TheConsole().shown(), 0);
  EXPECT_EQ(TheConsole().written(), 0);
  const Game closed = Advance(game, Do(Act::kClose)).game;
  EXPECT_EQ(closed.inPlay, (std::array<bool, 7>{false, false, false, true, true, true, true}));
  EXPECT_EQ(closed.diceRemaining, 4);
  EXPECT_TRUE(DieBlank(Shown(), 1));
  EXPECT_TRUE(DieBlank(Shown(), 2));
  for (int i = 3; i <= 6; ++i) EXPECT_EQ(DieArea(Shown(), i), FaceText(game.face[i]));
  EXPECT_EQ(Dump(Shown(), 9, 1, 9, 80), std::string(80, ' '));
  for (int c = 1; c <= 80; ++c) EXPECT_EQ((Shown().Attr(9, c) >> 4) & 7, 1);
  // Everything but the band, row 9 and the turn status as before.
  EXPECT_EQ(Dump(Shown(), 10, 1, 21, 80), Dump(before, 10, 1, 21, 80));
  EXPECT_EQ(Dump(Shown(), 23, 1, 25, 80), Dump(before, 23, 1, 25, 80));
  EXPECT_EQ(Dump(Shown(), 22, 36, 22, 41), "   150");
  EXPECT_EQ(Dump(Shown(), 22, 63, 22, 63), "4");
  ExpectInvariants();
}

TEST_F(BreakdownTest, ScoringAllSixLeavesNoDiceRemaining) {
  Throw("222333", "123456");
  keys.Type(" ");
  ShowBreakdown(game);
  EXPECT_EQ(game.diceRemaining, 0);
  EXPECT_EQ(Dump(Shown(), 22, 63, 22, 63), "0");
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(DieBlank(Shown(), i));
  ExpectInvariants();
}

// The lines for every counter and value, against the points of the rules.
TEST(BreakdownLines, PairCountersAndEmptyCountersWriteNothing) {
  for (int k : {kFirstPair, kSecondPair, kThirdPair}) EXPECT_EQ(BreakdownLine(k, 3), "");
  for (int k = 1; k <= 13; ++k) EXPECT_EQ(BreakdownLine(k, 0), "");
  EXPECT_EQ(BreakdownLine(kSmallStraight, 2), "SM. STRAIGHT =======> 1000 points");
  EXPECT_EQ(BreakdownLine(kFourOfAKind, 1), "FOUR 1 's ==========> 2000 points");
  EXPECT_EQ(BreakdownLine(kFiveOfAKind, 6), "FIVE 6 's ==========> 2400 points");
  EXPECT_EQ(BreakdownLine(kSecondTriple, 5), "THREE 5 's =========>  500 points");
}

}  // namespace
}  // namespace zorp::test
