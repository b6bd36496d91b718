// The play screen: what set-up takes from the file and where it puts it,
// the player boxes by player count, and the fields of the scoreboard and the
// current-player box.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/playscreen.h"
#include "support/reach.h"
#include "support/scenario.h"

namespace zorp::test {
namespace {

// The cells of a rectangle of a page, row by row.
CellBuffer Cells(const Page& page, int top, int left, int bottom, int right) {
  // The test:: qualifier reaches the rectangle version in the enclosing namespace, whose name this
  // five-argument helper hides.
  return test::Cells(page, {top, left, bottom, right});
}

// The background colour is bits 4 to 6 of the attribute, so 0x1E gives 1 (blue) and 0x5F gives 5.
// The mask drops bit 7, and the foreground colour is not checked at all.
bool BlankBlue(const Page& page, int row, int col) {
  return page.Char(row, col) == ' ' && ((page.Attr(row, col) >> 4) & 7) == 1;
}

class PlayScreenTest : public GameTest {
 protected:
  // GoogleTest builds a new fixture for each test, so every test gets its own reference picture to
  // compare page 0 against.
  const Page file = HandMadePlayScreen();
  const Page& page0() { return TheConsole().page(0); }
};

TEST_F(PlayScreenTest, KeepsTheBarsAndTheDiceBandAndBlanksTheRestBehindTheBoxes) {
  Players({"ann", "bob"});
  SetUpPlayScreen(game);
  EXPECT_EQ(Cells(page0(), 1, 1, 8, 80), Cells(file, 1, 1, 8, 80));
  EXPECT_EQ(Cells(page0(), 25, 1, 25, 80), Cells(file, 25, 1, 25, 80));
  EXPECT_EQ(Cells(page0(), 16, 15, 23, 66), Cells(file, 16, 15, 23, 66));
  for (int r = 9; r <= 24; ++r)
    for (int c = 1; c <= 80; ++c) {
      // Two players fill two boxes of five rows each, rows 10 to 14 and 15 to 19. With another
      // player count this bound has to change.
      bool playerBox = c <= 12 && r >= 10 && r <= 19;
      bool currentBox = r >= 16 && r <= 23 && c >= 15 && c <= 66;
      if (!playerBox && !currentBox) {
        EXPECT_TRUE(BlankBlue(page0(), r, c)) << r << "," << c;
      }
    }
  EXPECT_EQ(TheConsole().viewTop(), 9);
  EXPECT_EQ(TheConsole().viewBottom(), 24);
}

TEST_F(PlayScreenTest, CapturesThePicturesFromTheFileAndTheBlanksAfterClearing) {
  Players({"ann"});
  SetUpPlayScreen(game);
  EXPECT_EQ(Images.playerBox, Cells(file, 10, 1, 14, 12));
  // The expected cells come from the file's picture, because set-up has already blanked this area
  // on page 0.
  EXPECT_EQ(Images.instructionBox, Cells(file, 10, 15, 14, 66));
  EXPECT_EQ(Images.currentBox, Cells(file, 16, 15, 23, 66));
  EXPECT_EQ(Images.currentInterior, Cells(file, 17, 17, 20, 64));
  for (int f = 1; f <= 6; ++f)
    EXPECT_EQ(Images.faces[f], Cells(file, 4, kFaceCols[f], 6, kFaceCols[f] + 6)) << "face " << f;
  // A die face is 3 rows of 7 cells with two bytes a cell, 3 * 7 * 2 = 42. Characters sit at even
  // indexes and attributes at odd ones, hence the steps of two below.
  EXPECT_EQ(Images.blankDie.size(), 42u);
  for (size_t i = 0; i < Images.blankDie.size(); i += 2) {
    EXPECT_EQ(Images.blankDie[i], ' ');
    EXPECT_EQ((Images.blankDie[i + 1] >> 4) & 7, 1);
  }
  EXPECT_EQ(Images.blankInstruction, Cells(page0(), 10, 15, 14, 66));
  for (size_t i = 0; i < Images.blankInstruction.size(); i += 2)
    EXPECT_EQ(Images.blankInstruction[i], ' ');
}

// Which boxes are drawn for a player count: players 1-3 down the left edge,
// 4-6 down the right, only up to the number of players.
TEST_F(PlayScreenTest, PlayerBoxesByPlayerCount) {
  struct Case {
    int players;
    int leftBoxes, rightBoxes;
  };
  // The counts follow min(players, 3) on the left and max(players - 3, 0) on the right: 4 players
  // give 3 and 1.
  constexpr Case kCases[] = {{1, 1, 0}, {3, 3, 0}, {4, 3, 1}, {6, 3, 3}};
  const CellBuffer box = Cells(file, 10, 1, 14, 12);
  for (const Case& c : kCases) {
    // A fresh console keeps boxes drawn for the previous case from being taken for this one's.
    TheConsole() = Console();
    Players(std::vector<std::string>(c.players, "x"));
    SetUpPlayScreen(game);
    for (int k = 0; k < 3; ++k) {
      // The tops are 10, 15 and 20, so the lowest box ends on row 24, the last row of the view.
      int top = 10 + 5 * k;
      bool left = Cells(page0(), top, 1, top + 4, 12) == box;
      bool right = Cells(page0(), top, 69, top + 4, 80) == box;
      EXPECT_EQ(left, k < c.leftBoxes) << c.players << " players, left box " << k;
      EXPECT_EQ(right, k < c.rightBoxes) << c.players << " players, right box " << k;
      // A failed match would also accept a half-drawn box, so a cell in its middle row must be
      // blank too.
      if (k >= c.rightBoxes) {
        EXPECT_TRUE(BlankBlue(page0(), top + 2, 75));
      }
    }
  }
}

TEST_F(PlayScreenTest, ScoreboardWritesNumberNameAndScoreIntoEachBox) {
  Players({"ann", "Bob", "", "Dorothea"});
  game.players[1].score = -500;
  game.players[2].score = 10000;
  game.players[4].score = -1500;
  SetUpPlayScreen(game);
  ShowScoreboard(game);
  struct Field {
    int row, col, width;
    const char* text;
    uint8_t attr;
  };
  // Names are centred in eight columns with the odd space on the right: "ann" leaves five, two
  // before and three after. Scores are right-aligned in seven, and the empty name still gets its
  // number and a 0.
  constexpr Field kFields[] = {
      {10, 10, 1, "1", 0x1E}, {11, 3, 8, "  ann   ", 0x1B}, {13, 4, 7, "   -500", 0x1E},
      {15, 10, 1, "2", 0x1E}, {16, 3, 8, "  Bob   ", 0x1B}, {18, 4, 7, " 10,000", 0x1E},
      {20, 10, 1, "3", 0x1E}, {21, 3, 8, "        ", 0x1B}, {23, 4, 7, "      0", 0x1E},
      {10, 78, 1, "4", 0x1E}, {11, 71, 8, "Dorothea", 0x1B}, {13, 72, 7, " -1,500", 0x1E},
  };
  for (const Field& f : kFields) {
    EXPECT_EQ(Dump(page0(), f.row, f.col, f.row, f.col + f.width - 1), f.text) << f.row << "," << f.col;
    for (int c = f.col; c < f.col + f.width; ++c) EXPECT_EQ(page0().Attr(f.row, c), f.attr);
  }
}

TEST_F(PlayScreenTest, TurnStatusShowsDiceTurnScoreAndTheNameInCapitals) {
  // The hex escape ends at "m" only because that is no hex digit; a letter from a to f there would
  // become part of it.
  Players({"ann", "\x82mil z"});  // é is not a-z: it stays as it is
  SetUpPlayScreen(game);
  struct Case {
    int player;
    int prompted;  // dice at the prompt reached
    int dice;      // the dice remaining shown
    int32_t turnScore;
    const char* dump;  // row 22 cols 36-41, col 63, row 16 cols 26-33
  };
  constexpr Case kCases[] = {
      {1, 6, 6, 0, "     0|6|  ANN   "},
      {2, 2, 2, 1050, " 1,050|2| \u00e9MIL Z "},
      {1, 6, 0, 9000, " 9,000|0|  ANN   "},  // six dice scored six times
  };
  // The page is not cleared between cases, so each field must overwrite its full width. Otherwise
  // letters of the longer second name would remain around "ANN" in the third case.
  for (const Case& c : kCases) {
    ShowTurnStatus(PromptWith(game, c.player, c.prompted, c.turnScore), c.player, c.dice);
    EXPECT_EQ(Dump(page0(), 22, 36, 22, 41) + "|" + Dump(page0(), 22, 63, 22, 63) + "|" +
                  Dump(page0(), 16, 26, 16, 33),
              c.dump);
  }
  EXPECT_EQ(DumpAttrs(page0(), 22, 63, 22, 63), "5F");
  EXPECT_EQ(DumpAttrs(page0(), 22, 36, 22, 36), "5F");
  EXPECT_EQ(DumpAttrs(page0(), 16, 26, 16, 27), "4B 4B");
}

TEST_F(PlayScreenTest, AnUnreadableFileLeavesPageZeroAndSetUpGoesOn) {
  // The file has to go before set-up runs, since that is when the screen is read.
  std::filesystem::remove("play.scr");
  Players({"ann"});
  SetUpPlayScreen(game);
  ShowScoreboard(game);
  EXPECT_EQ(TheConsole().viewTop(), 9);
  EXPECT_TRUE(BlankBlue(page0(), 9, 40));
  EXPECT_EQ(Dump(page0(), 11, 3, 11, 10), "  ann   ");
}

// The play screen the build generates.
class GeneratedPlayScreenTest : public GeneratedScreenTest {
 protected:
  GeneratedPlayScreenTest() : GeneratedScreenTest(ZORP_DATA_DIR) {}
};

// The file's player box reads "PLAYER 1"; each box shows its own number.
TEST_F(GeneratedPlayScreenTest, EveryBoxTitleReadsItsOwnPlayerNumber) {
  Players({"a", "b", "c", "d", "e", "f"});
  SetUpPlayScreen(game);
  ShowScoreboard(game);
  const Page& p = TheConsole().page(0);
  EXPECT_EQ(Dump(p, 10, 1, 10, 12), "╔═PLAYER 1═╗");
  EXPECT_EQ(Dump(p, 20, 1, 20, 12), "╔═PLAYER 3═╗");
  EXPECT_EQ(Dump(p, 10, 69, 10, 80), "╔═PLAYER 4═╗");
  EXPECT_EQ(Dump(p, 20, 69, 20, 80), "╔═PLAYER 6═╗");
  // Seven spare columns around "d" split into three before and four after, which puts it in column
  // 74.
  EXPECT_EQ(Dump(p, 11, 69, 14, 80),
            "║    d     ║\n"
            "║──────────╢\n"
            "║        0 ║\n"
            "╚══════════╝");
}

}  // namespace
}  // namespace zorp::test
