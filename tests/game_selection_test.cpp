// Dice selection: marking and unmarking by location, the bulk keys, the
// check loop with its error box, and the dice-setting mode.
#include <gtest/gtest.h>

#include "game/settings.h"
#include "game/dice.h"
#include "game/playscreen.h"
#include "rules/machine.h"
#include "rules/scoring.h"
#include "game/selection.h"
#include "platform/keys.h"
#include "support/scenario.h"

namespace zorp::test {
namespace {

constexpr int kMarkerCol[7] = {0, 6, 18, 30, 43, 55, 67};

class SelectionTest : public DiceOnTheTableTest {
 protected:
  const Page& page0() { return TheConsole().page(0); }
  // Row 9 as marks: 'S' for a SAVED marker under a die, '.' for none.
  std::string Markers(const Page& page) {
    std::string out;
    for (int i = 1; i <= 6; ++i) {
      std::string cell = Dump(page, 9, kMarkerCol[i], 9, kMarkerCol[i] + 8);
      if (cell == "│ SAVED │" && page.Attr(9, kMarkerCol[i]) == 0x5F)
        out += 'S';
      else if (cell == std::string(9, ' ') && ((page.Attr(9, kMarkerCol[i]) >> 4) & 7) == 1)
        out += '.';
      else
        out += '?';
    }
    return out;
  }
};

TEST_F(SelectionTest, KeysMarkAndUnmarkTheDiceInPlay) {
  struct Case {
    const char* dice;
    std::vector<int> keys;  // the dialogue ends at the first S, s or Ctrl+S
    const char* marked;
    int remaining;
  };
  const Case kCases[] = {
      {"123456", {'1', 's'}, "S.....", 5},
      {"123456", {'1', '1', 'S'}, "......", 6},  // twice: as before
      {"123456", {'1', '3', '5', 's'}, "S.S.S.", 3},
      {"123456", {'0', '7', '8', '9', 'x', kEnter, 's'}, "......", 6},
      {"123456", {'1', '2', '3', kEsc, '6', 's'}, ".....S", 5},
      {"123456", {kEsc, 's'}, "......", 6},
      {"1-3-56", {'2', '4', '5', 's'}, "....S.", 3},  // scored dice are not marked
      {"1-3-56", {'1', kCtrlS}, "S.S.SS", 0},          // Ctrl+S marks the rest and ends
      {"123456", {kCtrlS}, "SSSSSS", 0},
  };
  for (const Case& c : kCases) {
    ResetDice();
    ClearSavedDice(game);
    SetColours(15, 1);
    PrintAt(9, 1, std::string(80, ' '));
    Dice(c.dice);
    for (int k : c.keys) keys.Press(k);
    keys.Type("4");  // left over: the dialogue has ended before it
    SelectDice(game);
    EXPECT_EQ(SavedFlags(), c.marked) << c.dice;
    EXPECT_EQ(Markers(page0()), c.marked) << c.dice;
    EXPECT_EQ(game.diceRemaining, c.remaining) << c.dice;
    EXPECT_EQ(keys.left(), 1u);
    keys.clear();
    ExpectInvariants();
  }
}

TEST_F(SelectionTest, TheInstructionBoxStandsWhileTheDialogueRuns) {
  Probe([&] {
    EXPECT_EQ(ProgramSettings().helpNumber, 3);
    CellBuffer shown = RectBuffer(10, 15, 14, 66);
    SaveScreenRect(10, 15, 14, 66, shown);
    EXPECT_EQ(shown, Images.instructionBox);
  });
  keys.Type("s");
  SelectDice(game);
  EXPECT_EQ(probesRun, 1);
  EXPECT_EQ(ProgramSettings().helpNumber, 0);
  CellBuffer after = RectBuffer(10, 15, 14, 66);
  SaveScreenRect(10, 15, 14, 66, after);
  EXPECT_EQ(after, Images.blankInstruction);
}

TEST_F(SelectionTest, TheGeneratedInstructionBoxReadsAsWritten) {
  Probe([&] {
    EXPECT_EQ(Dump(Shown(), 11, 16, 13, 65),
              "  SELECT/DESELECT  dice by pressing the  <#keys>  \n"
              "  corresponding to locations ONE thru SIX.  When  \n"
              "  done, press <S> to SCORE all dice marked SAVED. ");
  });
  keys.Type("s");
  SelectDice(game);
  EXPECT_EQ(probesRun, 1);
}

// Unscorable marks give the error box and the dialogue again, marks kept.
TEST_F(SelectionTest, TheLoopRepeatsUntilTheMarkedDiceAllScore) {
  Dice("152234");
  keys.Type("s");  // nothing marked
  Probe([&] {
    EXPECT_EQ(ProgramSettings().helpNumber, 4);
    EXPECT_NE(Dump(Shown(), 1, 1, 25, 80).find("SAVED dice were not scorable!"), std::string::npos);
  });
  keys.Type(" ");
  keys.Press(kCtrlS);  // everything, 2 2 3 4 included
  keys.Type(" ");      // the error box again
  Probe([&] {
    EXPECT_EQ(ProgramSettings().helpNumber, 3);
    EXPECT_EQ(Markers(Shown()), "SSSSSS");
  });
  keys.Type("3456s");
  game = SelectionLoop(game);
  EXPECT_EQ(probesRun, 2);
  EXPECT_EQ(game.step, Step::kBreakdown);
  EXPECT_EQ(SavedFlags(), "SS....");
  EXPECT_EQ(game.diceRemaining, 4);
  EXPECT_EQ(MarkedTally(game)[kSingleOnes], 1);
  EXPECT_EQ(MarkedTally(game)[kSingleFives], 1);
  EXPECT_EQ(ProgramSettings().helpNumber, 0);
  EXPECT_EQ(checking.firstViolation, "");
}

TEST_F(SelectionTest, SettingDiceAsksEachDieInPlayUntilCtrlQ) {
  Dice("3-3333");
  game = Advance(game, SetMarks({0, 0, 0, 0, true, 0, 0})).game;  // marks stay as they are
  // die 1: 1; die 3: x, 9, 0 and Insert ask again, then 6; die 4: Esc keeps 3;
  // die 5: 2; die 6: 5; round again: die 1 asked, Ctrl+Q.
  keys.Type("1x90").Press(kInsert).Type("6").Press(kEsc).Type("25");
  Probe([&] {
    EXPECT_EQ(Dump(Shown(), 18, 20, 20, 28),
              "╔═══════╗\n"
              "║ Die 1?║\n"
              "╚═══════╝");
    EXPECT_EQ(DumpAttrs(Shown(), 19, 22, 19, 22), "5E");
    EXPECT_EQ(DieArea(Shown(), 1), FaceText(1));
    EXPECT_TRUE(DieBlank(Shown(), 2));
    EXPECT_EQ(DieArea(Shown(), 3), FaceText(6));
    EXPECT_EQ(DieArea(Shown(), 4), FaceText(3));
    EXPECT_EQ(DieArea(Shown(), 5), FaceText(2));
    EXPECT_EQ(DieArea(Shown(), 6), FaceText(5));
  });
  keys.Press(kCtrlQ);
  EXPECT_EQ(SetDice(game), (std::array<int16_t, 7>{0, 1, 1, 6, 3, 2, 5}));  // die 2 (its ONE scored) not asked
  EXPECT_EQ(probesRun, 1);
  EXPECT_EQ(game.diceRemaining, 4);
  EXPECT_EQ(SavedFlags(), "...S..");
  CellBuffer interior = RectBuffer(17, 17, 20, 64);
  SaveScreenRect(17, 17, 20, 64, interior);
  EXPECT_EQ(interior, Images.currentInterior);
  ExpectInvariants();
}

// Insert in the middle of a selection sets the faces and leaves the marks.
TEST_F(SelectionTest, InsertInTheSelectionSetsFacesAndKeepsTheMarks) {
  Dice("234662");
  keys.Type("2").Press(kInsert).Type("555123").Press(kCtrlQ);
  Probe([&] {
    EXPECT_EQ(ProgramSettings().helpNumber, 3);  // the selection's own number throughout
    EXPECT_EQ(Markers(Shown()), ".S....");
  });
  keys.Type("13s");
  game = SelectionLoop(game);
  EXPECT_EQ(probesRun, 1);
  EXPECT_EQ(game.face, (std::array<int16_t, 7>{0, 5, 5, 5, 1, 2, 3}));
  EXPECT_EQ(SavedFlags(), "SSS...");
  EXPECT_EQ(MarkedTally(game)[kFirstTriple], 5);
  ExpectInvariants();
}

// A key that is no face asks the same die again; Esc keeps its face.
TEST_F(SelectionTest, AKeyThatIsNoFaceAsksAgain) {
  Dice("123456");
  keys.Type("x07").Press(kEnter).Type("4");
  for (int i = 2; i <= 6; ++i) keys.Press(kEsc);
  keys.Press(kCtrlQ);
  EXPECT_EQ(SetDice(game), (std::array<int16_t, 7>{0, 4, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(keys.empty());
}

// With Ctrl+Q at the first question the dice keep their faces.
TEST_F(SelectionTest, CtrlQAtOnceChangesNothing) {
  Dice("615243");
  keys.Press(kCtrlQ);
  const Page before = page0();
  EXPECT_EQ(SetDice(game), (std::array<int16_t, 7>{0, 6, 1, 5, 2, 4, 3}));
  EXPECT_EQ(page0().bytes, before.bytes);
}

}  // namespace
}  // namespace zorp::test
