// The built screen files, checked cell by cell against the pictures the game
// expects: the bars, the overview text, the dice band with faces 1 to 6, the
// instruction box, the player boxes, the current-player box and the six
// help windows. The expectations are written out here on their own, not
// read from the art files the build uses.
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "platform/screenfiles.h"
#include "support/fixture.h"
#include "support/scenario.h"
#include "support/screens.h"

namespace zorp::test {
namespace {

using Bytes = std::vector<uint8_t>;

// The whole file as raw bytes, header included, for checks on size and layout; Screen below gives
// the cells as a page instead.
Bytes ReadData(const std::string& name) { return FileBytes(std::string(ZORP_DATA_DIR) + "/" + name); }

// The 80 x 25 cells of a screen file, behind its 7-byte header.
Page Screen(const std::string& name) { return ScreenFilePage(std::string(ZORP_DATA_DIR) + "/" + name); }

// The glyph is a string because a box or shade character takes several bytes in UTF-8 and does not
// fit the char that std::string's own fill constructor repeats. The count is therefore in glyphs,
// which here are screen cells, not bytes.
std::string Rep(const std::string& glyph, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

// One row of attributes as DumpAttrs writes it, from runs of equal cells.
struct Run {
  // How many neighbouring cells share the attribute; the runs of a full row have to add up to its
  // width.
  int cells;
  // A text-mode attribute: the high hex digit is the ground, the low one the colour of the
  // character. 0x5E is yellow on magenta.
  int attr;
};
// Two hex digits for a cell, with a space between cells: {{2, 0x1D}, {1, 0x0F}} becomes "1D 1D
// 0F".
std::string Attrs(std::initializer_list<Run> runs) {
  std::string out;
  // Just room for a space, two digits and the closing zero, so an attribute has to stay within one
  // byte.
  char buf[4];
  for (const Run& run : runs)
    for (int i = 0; i < run.cells; ++i) {
      std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", run.attr);
      out += buf;
    }
  return out;
}
// Joins rows with a newline between them and none at the end, the form in which Dump and DumpAttrs
// give an area of several rows. The first row must not be empty, since an empty result is what
// marks that no row has been added yet.
std::string Lines(std::initializer_list<std::string> rows) {
  std::string out;
  for (const std::string& row : rows) out += (out.empty() ? "" : "\n") + row;
  return out;
}

// A later version replaces this one's files only if it knows them: every
// screen the build makes now must have its row among the released ones.
TEST(ScreenFiles, ThisVersionsScreensAreAmongTheReleasedOnes) {
  // EXPECT rather than ASSERT lets one run name all the screens that changed.
  for (const ScreenFile& file : kScreenFiles) {
    EXPECT_TRUE(WrittenByTheGame(file, BuiltInCopy(file)))
        << file.name << " changed: add the rows that sh tools/screen-hashes.sh build/hashes prints to "
        << "platform/screenhistory.cpp";
  }
}

TEST(ScreenFiles, SizesHeadersAndNoBlinkingCell) {
  struct Case {
    const char* name;
    size_t size;
    bool header;
  };
  // A full screen is 80 x 25 cells of two bytes behind 7 bytes of header: 4000 + 7 = 4007. The
  // help file has no header and holds six windows of 9 rows by 56 columns: 6 x 9 x 56 x 2 = 6048.
  constexpr Case kCases[] = {{"PROMO.SCR", 4007, true},
                             {"OVERVIEW.SCR", 4007, true},
                             {"PLAY.SCR", 4007, true},
                             {"HELP.SCR", 6048, false}};
  const Bytes kHeader = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Bytes file = ReadData(c.name);
    // Has to stop the test on a wrong size, because the header check reads the first seven bytes
    // without looking at the length again.
    ASSERT_EQ(file.size(), c.size);
    size_t cells = c.header ? 7 : 0;
    if (c.header) {
      EXPECT_EQ(Bytes(file.begin(), file.begin() + 7), kHeader);
    }
    // A cell is its character followed by its attribute, so the attributes sit at every second
    // byte, from offset 8 behind a header and from offset 1 in the help file. The top bit of an
    // attribute is the one that can make a cell blink in text mode.
    for (size_t i = cells + 1; i < file.size(); i += 2) ASSERT_LT(file[i], 0x80) << "byte " << i;
  }
}

TEST(ScreenFiles, TopBarCarriesEachScreensLabel) {
  struct Case {
    const char* name;
    std::string text;
    std::string attrs;
  };
  // The label at the left takes 21 cells; with 46 of shade and 13 for the release text the row
  // comes to 80.
  const std::string shade = Rep("░", 46) + "▌Release 1.0▐";
  // 0x4B and 0x4E share the red ground, so on a blank cell the two look the same. The files still
  // differ there byte for byte, which is why the blanks beside the labels have runs of their own.
  const Case kCases[] = {
      {"OVERVIEW.SCR", "░   Game Overview   ░" + shade,
       Attrs({{1, 0x4E}, {1, 0x4B}, {17, 0x4E}, {1, 0x4B}, {1, 0x4E}, {46, 0x79}, {13, 0x71}})},
      {"PLAY.SCR", "░ Press F1 for Help ░" + shade,
       Attrs({{1, 0x4E}, {1, 0x4B}, {5, 0x4E}, {1, 0x4B}, {11, 0x4E}, {1, 0x4B}, {1, 0x4E},
              {46, 0x79}, {13, 0x71}})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Page page = Screen(c.name);
    // Dump takes top, left, bottom and right, counted from 1 with both ends included.
    EXPECT_EQ(Dump(page, 1, 1, 1, 80), c.text);
    EXPECT_EQ(DumpAttrs(page, 1, 1, 1, 80), c.attrs);
  }
}

TEST(ScreenFiles, BottomBarIsTheSameOnOverviewAndPlay) {
  Page overview = Screen("OVERVIEW.SCR");
  Page play = Screen("PLAY.SCR");
  // The text of columns 26 to 61 is not written out here. The comparison after the loop holds it
  // equal on both screens, while the attributes are checked over the full width.
  for (const Page* page : {&overview, &play}) {
    EXPECT_EQ(Dump(*page, 25, 1, 25, 25), Rep("░", 17) + "▌  ZORP!");
    EXPECT_EQ(Dump(*page, 25, 62, 25, 80), "▐" + Rep("░", 18));
    EXPECT_EQ(DumpAttrs(*page, 25, 1, 25, 80),
              Attrs({{17, 0x79}, {1, 0x6E}, {43, 0x4E}, {1, 0x6E}, {18, 0x79}}));
  }
  EXPECT_EQ(Dump(overview, 25, 1, 25, 80), Dump(play, 25, 1, 25, 80));
}

TEST(ScreenFiles, OverviewTextInYellowOnMagentaBetweenTheBars) {
  // One entry for each row from 2 to 24, blank first and last rows included. The wording, the
  // spelling and the double spaces have to match the file exactly, so a change to the text must be
  // made in both places.
  const std::string kRows[] = {
      "",
      "     To learn ZORP!  you need only play it -- the  program won't  let you cheat",
      " and prompts you at every turn.   If you do get stuck,  help is only a function",
      " key away.   Pressing <F1> gets you a list of all help keys,  and <F2> provides",
      " you with context sensitive help from anywhere within the game!",
      "     ZORP! is played with six dice and from two to six players (future versions",
      " will allow one to five players against the computer).   The object of the game",
      " is to have the highest score after  any player reaches or goes over the game's",
      " winning  or \"play to\" score.   It's important to note that reaching or beating",
      " the winning score  does not automatically  make you a winner --  all remaining",
      " players have one final turn and can win if they better your score!",
      "     During your turn,  you may control the dice for as long as you wish --  or",
      " until you roll ZORP!  Each time you roll, at least one die or dice combination",
      " must be scorable,  and you must trade in for points  at least one scorable die",
      " or dice combination each time you roll.   Once traded in, or scored,  dice are",
      " removed from play.   If you manage to convert all six dice to points,  you are",
      " awarded with six more and may continue rolling and accumulating points.",
      "     In case you havn't  already guessed,  ZORP!  results when  a roll does not",
      " contain any scorable dice.  Throwing ZORP! on the very first roll of your turn",
      " costs you 500  points.   Rolling ZORP!  at any other time costs you all points",
      " accumulated over your current turn.",
      "     That's ZORP!'s bare essence, so to speak.  Now, press <any key> to play!",
      "",
  };
  Page page = Screen("OVERVIEW.SCR");
  int row = 2;
  for (const std::string& text : kRows) {
    SCOPED_TRACE(row);
    // The text is plain ASCII, so its size is its width in cells. A row must not be longer than
    // 80: the subtraction is unsigned and would wrap round to a huge count.
    std::string padded = text + std::string(80 - text.size(), ' ');
    EXPECT_EQ(Dump(page, row, 1, row, 80), padded);
    EXPECT_EQ(DumpAttrs(page, row, 1, row, 80), Attrs({{80, 0x5E}}));
    ++row;
  }
  // 23 rows starting at 2 end at 25, the bottom bar's row. A row missing from the list or one too
  // many shows up here.
  EXPECT_EQ(row, 25);
}

TEST(ScreenFiles, DiceBandFramesLabelsAndColours) {
  // Stands for row 3, the tops of the six frames, and the next string for row 7, their bottoms.
  // The gap in the middle is four cells wide instead of three, so the fourth frame begins at
  // column 43 and not 42.
  const std::string frames = "║    ┌───────┐   ┌───────┐   ┌───────┐    ┌───────┐   ┌───────┐   ┌───────┐    ║";
  const std::string bottoms = "║    └───────┘   └───────┘   └───────┘    └───────┘   └───────┘   └───────┘    ║";
  Page page = Screen("PLAY.SCR");
  EXPECT_EQ(Dump(page, 2, 1, 3, 80), "╔" + Rep("═", 78) + "╗\n" + frames);
  EXPECT_EQ(Dump(page, 7, 1, 8, 80),
            bottoms + "\n" + "╚═══════ONE═════════TWO════════THREE═════════FOUR════════FIVE════════SIX═══════╝");
  // The frames are nine cells wide, so the right side is at left + 8: the first frame runs from
  // column 6 to 14. The cells between are left to the face test below.
  const int kFrameLeft[] = {6, 18, 30, 43, 55, 67};
  for (int row = 4; row <= 6; ++row)
    for (int left : kFrameLeft) {
      EXPECT_EQ(Dump(page, row, left, row, left), "│");
      EXPECT_EQ(Dump(page, row, left + 8, row, left + 8), "│");
    }
  // blue ground, magenta frames, white-on-black faces, yellow labels
  const std::string edge = Attrs({{1, 0x1D}, {4, 0x17}, {9, 0x1D}, {3, 0x17}, {9, 0x1D}, {3, 0x17},
                                  {9, 0x1D}, {4, 0x17}, {9, 0x1D}, {3, 0x17}, {9, 0x1D}, {3, 0x17},
                                  {9, 0x1D}, {4, 0x17}, {1, 0x1D}});
  // Same layout as the edge rows, with the nine frame cells split into side, seven face cells and
  // side.
  const std::string face = Attrs({{1, 0x1D}, {4, 0x17}, {1, 0x1D}, {7, 0x0F}, {1, 0x1D}, {3, 0x17},
                                  {1, 0x1D}, {7, 0x0F}, {1, 0x1D}, {3, 0x17}, {1, 0x1D}, {7, 0x0F},
                                  {1, 0x1D}, {4, 0x17}, {1, 0x1D}, {7, 0x0F}, {1, 0x1D}, {3, 0x17},
                                  {1, 0x1D}, {7, 0x0F}, {1, 0x1D}, {3, 0x17}, {1, 0x1D}, {7, 0x0F},
                                  {1, 0x1D}, {4, 0x17}, {1, 0x1D}});
  const std::string labels = Attrs({{8, 0x1D}, {3, 0x1E}, {9, 0x1D}, {3, 0x1E}, {8, 0x1D}, {5, 0x1E},
                                    {9, 0x1D}, {4, 0x1E}, {8, 0x1D}, {4, 0x1E}, {8, 0x1D}, {3, 0x1E},
                                    {8, 0x1D}});
  EXPECT_EQ(DumpAttrs(page, 2, 1, 8, 80),
            Lines({Attrs({{80, 0x1D}}), edge, face, face, face, edge, labels}));
}

// What the play screen set-up captures as face images 1 to 6: the face areas
// of the locations ONE to SIX.
TEST(ScreenFiles, FaceAreasShowFacesOneToSixInLocationOrder) {
  // Faces and locations are both counted from 1 here, so the same number picks the location and
  // the picture expected on it. An area is three rows of seven cells, rows 4 to 6 and columns col
  // to col + 6.
  Page page = Screen("PLAY.SCR");
  for (int face = 1; face <= 6; ++face) {
    SCOPED_TRACE(face);
    EXPECT_EQ(DieArea(page, face), FaceText(face));
    const int col = kFaceCols[face];
    EXPECT_EQ(DumpAttrs(page, 4, col, 6, col + 6), Lines({Attrs({{7, 0x0F}}), Attrs({{7, 0x0F}}),
                                                          Attrs({{7, 0x0F}})}));
  }
}

TEST(ScreenFiles, InstructionBoxInBlueOnGrey) {
  Page page = Screen("PLAY.SCR");
  // Columns 15 to 66 make 52 cells: 50 inside and the two sides.
  EXPECT_EQ(Dump(page, 10, 15, 14, 66),
            Lines({"┌" + Rep("─", 50) + "┐",
                   "│  SELECT/DESELECT  dice by pressing the  <#keys>  │",
                   "│  corresponding to locations ONE thru SIX.  When  │",
                   "│  done, press <S> to SCORE all dice marked SAVED. │",
                   "└" + Rep("─", 50) + "┘"}));
  // The frame has the same colours as the text, so a single row of attributes serves all five
  // rows.
  const std::string row = Attrs({{52, 0x71}});
  EXPECT_EQ(DumpAttrs(page, 10, 15, 14, 66), Lines({row, row, row, row, row}));
}

// The box of player 1 is the one the game copies for every player; the file
// shows all six as they stand during a game of six.
TEST(ScreenFiles, PlayerBoxesOfPlayersOneToSix) {
  struct Case {
    int top, left;
    char number;
  };
  // Players 1 to 3 stand down the left edge and 4 to 6 down the right, where column 69 and twelve
  // cells of width end exactly at column 80. The tops are five rows apart, the height of a box, so
  // the boxes touch without overlapping.
  constexpr Case kCases[] = {{10, 1, '1'}, {15, 1, '2'}, {20, 1, '3'},
                             {10, 69, '4'}, {15, 69, '5'}, {20, 69, '6'}};
  // 0x11 is blue on blue: characters put into the eight cells of the second row or the seven of
  // the fourth do not show until the attributes there change too.
  const std::string attrs = Lines({
      Attrs({{2, 0x1D}, {8, 0x1E}, {2, 0x1D}}),
      Attrs({{2, 0x1D}, {8, 0x11}, {2, 0x1D}}),
      Attrs({{12, 0x1D}}),
      Attrs({{3, 0x1D}, {7, 0x11}, {2, 0x1D}}),
      Attrs({{12, 0x1D}}),
  });
  Page page = Screen("PLAY.SCR");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(Dump(page, c.top, c.left, c.top + 4, c.left + 11),
              Lines({std::string("╔═PLAYER ") + c.number + "═╗", "║          ║", "║──────────╢",
                     "║          ║", "╚══════════╝"}));
    EXPECT_EQ(DumpAttrs(page, c.top, c.left, c.top + 4, c.left + 11), attrs);
  }
}

TEST(ScreenFiles, CurrentPlayerBox) {
  Page page = Screen("PLAY.SCR");
  // 52 cells in all, with a blank column outside the frame on either side; those blanks belong to
  // the checked area.
  const std::string interior = " ║" + std::string(48, ' ') + "║ ";
  EXPECT_EQ(Dump(page, 16, 15, 23, 66),
            Lines({" ╔═══════▌          is the Current Player ▐═══════╗ ", interior, interior,
                   interior, interior,
                   " ╟──────────────────────────┬─────────────────────╢ ",
                   " ║ Points this turn:        │ Dice remaining ->   ║ ",
                   " ╚══════════════════════════╧═════════════════════╝ "}));
  // The whole box is on magenta except the red title. Runs whose two digits are equal hide their
  // characters: eight cells before "is the Current Player", six after "Points this turn:" and one
  // after "Dice remaining ->".
  const std::string plain = Attrs({{52, 0x5A}});
  EXPECT_EQ(DumpAttrs(page, 16, 15, 23, 66),
            Lines({Attrs({{9, 0x5A}, {2, 0x4E}, {8, 0x44}, {24, 0x4E}, {9, 0x5A}}), plain, plain,
                   plain, plain, plain,
                   Attrs({{21, 0x5A}, {6, 0x55}, {21, 0x5A}, {1, 0x55}, {3, 0x5A}}), plain}));
}

// Each help image as the help window shows it: restored into rows 10 to 18,
// columns 13 to 68 of page 0.
class HelpScreenFile : public ZorpTest {};

TEST_F(HelpScreenFile, SixWindowsCellForCell) {
  // Seven text rows for each window, in the order the images have in the file; empty strings stand
  // for blank rows and keep the others in place. As with the overview, the text has to match the
  // file letter for letter.
  const std::string kBody[6][7] = {
      {"", "", "           Sorry, but there is no help", "           available for this subject.",
       "", "", ""},
      {" You MUST roll the dice if:", "    ♦ It is the first roll of your turn, OR",
       "    ♦ You are not yet \"on the board\" (game score", "      is <= 0 and turn score is < 1000), OR",
       "    ♦ Your previous roll \"converted\" (ALL dice", "      thrown were scorable).",
       " Otherwise, you may QUIT or ROLL - it's up to you!"},
      {" Press <^Q> to end your turn and keep the points", " you've already earned (your \"Points this turn\"",
       " will be posted to your cumulative Game Score).", "                     ♦♦♦♦♦♦♦",
       " Press <T> to toss the dice & go for more points.", " But remember, roll ZORP! and you not ony loose",
       " the dice - you loose ALL points earned this turn!"},
      {" To SELECT/DESELECT & SCORE dice:", "   ♦ Press the <#key> for a die's LOCATION to",
       "     toggle the SAVED notation on/off, OR", "   ♦ Press <^S> to SAVE & SCORE all dice rolled",
       "     on the last throw.", "   ♦ Press <ESC> to CLEAR all SAVED notations.",
       "   ♦ Press <S> to SCORE all dice marked as SAVED."},
      {"", "", " You can SAVE & SCORE only dice combinations that",
       " are 100% scorable.  Saving and Scoring ANY \"bad\"", " dice will earn you an Error Message!", "", ""},
      {" Rolling ZORP!", "   ♦ ZORP!  is ANY nonscoring roll of the dice,",
       "     whether you've  rolled all six or just one.", "   ♦ ZORP!  on the very first roll of your turn",
       "     ends that turn  AND  costs you 500 points.", "   ♦ ZORP! at any other time ends your turn  AND",
       "     costs you ALL points earned during the turn."},
  };
  // Covers columns 14 to 67, which is 54 cells; the window itself is 56 wide. The outermost
  // columns are checked apart, at the end of the loop, and only for their ground.
  const std::string frameAttrs = Lines({
      Attrs({{2, 0x3F}, {24, 0x3E}, {22, 0x3F}, {4, 0x3E}, {2, 0x3F}}),
      Attrs({{1, 0x3F}, {52, 0x31}, {1, 0x3F}}), Attrs({{1, 0x3F}, {52, 0x31}, {1, 0x3F}}),
      Attrs({{1, 0x3F}, {52, 0x31}, {1, 0x3F}}), Attrs({{1, 0x3F}, {52, 0x31}, {1, 0x3F}}),
      Attrs({{1, 0x3F}, {52, 0x31}, {1, 0x3F}}), Attrs({{1, 0x3F}, {52, 0x31}, {1, 0x3F}}),
      Attrs({{1, 0x3F}, {52, 0x31}, {1, 0x3F}}),
      Attrs({{12, 0x3F}, {29, 0x3E}, {13, 0x3F}}),
  });
  const std::vector<CellBuffer> images = HelpFileImages(std::string(ZORP_DATA_DIR) + "/HELP.SCR");
  // Must stop the test, since the loop below indexes the images up to 5.
  ASSERT_EQ(images.size(), 6u);
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    // All six go to the same rectangle and fill it completely, so the page needs no clearing
    // between them.
    RestoreScreenRect(10, 13, 18, 68, images[n]);
    const Page& page = TheConsole().page(0);
    std::string text = " ╔═ Context Sensitive Help " + Rep("═", 22) + " H" + std::to_string(n) + " ═╗ ";
    // The width is measured after conversion to CP437, where a cell is one byte; in UTF-8 a
    // diamond takes three bytes and the padding would come out two cells short. With the blank
    // after the frame, 51 cells of text and padding make up the 52 inside, so a line may be at
    // most 51 cells long.
    for (const std::string& line : kBody[n]) {
      // the text fills the 52 cells inside the frame, padded on the right
      text += "\n ║ " + line + std::string(51 - Utf8ToCp437(line).size(), ' ') + "║ ";
    }
    text += "\n ╚" + Rep("═", 11) + " press <any key> to continue " + Rep("═", 12) + "╝ ";
    EXPECT_EQ(Dump(page, 10, 13, 18, 68), text);
    EXPECT_EQ(DumpAttrs(page, 10, 14, 18, 67), frameAttrs);
    for (int row = 10; row <= 18; ++row)
      for (int col : {13, 68}) EXPECT_EQ(page.Attr(row, col) >> 4, 3) << row << "," << col;
  }
}

}  // namespace
}  // namespace zorp::test
