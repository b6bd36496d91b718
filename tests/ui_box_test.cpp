// Framed boxes, centred text and the pop-up text window: geometry, colours,
// title and footer over the borders, and no trace left.
#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/fixture.h"
#include "support/screens.h"
#include "kit/box.h"

namespace zorp::test {
namespace {

// Draws boxes and pop-up windows on the headless console and compares rectangles of the result, as
// glyphs and as colour bytes, with literal pictures. A pop-up waits for a key, so its key is
// queued before the call. Afterwards sys.display.shown still holds the window, while the console
// itself must be as it was. The letters used as background follow the row number (row 1 is b, row
// 18 is s), so a shifted or leftover row shows up.
class BoxTest : public ZorpTest {
 protected:
  // Something under the windows, so a trace would show.
  void FillBackground() { FillWithRowLetters(); }
};

struct CentreCase {
  const char* text;
  int width;
  const char* result;
};
// With ABC in width 8 five cells are spare: two go left and three right.
constexpr CentreCase kCentreCases[] = {
    {"  AB  ", 8, "   AB   "},
    {"ABC", 8, "  ABC   "},
    {" ABCDEFGHIJ ", 8, "ABCDEFGHIJ"},  // longer than the width: trimmed, not cut
    {"ABCDEFGH", 8, "ABCDEFGH"},
    {"        ", 8, "        "},
    {"x", 4, " x  "},
};

TEST_F(BoxTest, CentreTextTrimsAndPutsTheOddSpaceOnTheRight) {
  for (const CentreCase& c : kCentreCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CentreText(c.text, c.width), c.result);
  }
}

TEST_F(BoxTest, DoubleBoxDrawsFrameAndBlankInteriorInTheCurrentColours) {
  FillBackground();
  // The cursor is switched on first, so that the last check proves drawing the box hides it.
  Locate(3, 3, 1);
  SetColours(14, 5);
  DrawDoubleBox({18, 20, 20, 28});
  const Page& page = TheConsole().page(0);
  EXPECT_EQ(Dump(page, 17, 19, 21, 29),
            "rrrrrrrrrrr\n"
            "s╔═══════╗s\n"
            "t║       ║t\n"
            "u╚═══════╝u\n"
            "vvvvvvvvvvv");
  // Background 5 is the high digit and foreground 14 the low one, giving 5E for border and
  // interior alike.
  EXPECT_EQ(DumpAttrs(page, 19, 20, 19, 28), "5E 5E 5E 5E 5E 5E 5E 5E 5E");
  EXPECT_FALSE(TheConsole().cursorShown());
}

TEST_F(BoxTest, DoubleBoxInTheBottomRightCornerDoesNotScroll) {
  FillBackground();
  // Cell (25, 80) is the last on the screen; a scroll on writing it would bring row 2's c up into
  // row 1.
  DrawDoubleBox({23, 75, 25, 80});
  const Page& page = TheConsole().page(0);
  EXPECT_EQ(Dump(page, 1, 1, 1, 3), "bbb");  // row 1 still where it was
  EXPECT_EQ(Dump(page, 23, 74, 25, 80),
            "x╔════╗\n"
            "y║    ║\n"
            "z╚════╝");
}

TEST_F(BoxTest, TitledPopupShowsLinesLeftAlignedAndMadeOdd) {
  FillBackground();
  std::vector<std::string> lines = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "      ", " x"};
  const std::vector<std::string> original = lines;
  keys.Press('k');
  EXPECT_LEAVES_NO_TRACE(PopupText(lines, "Title   ", "End", {0, 3}));
  // width 27 (26 + one space), so the frame spans columns 25 to 55
  EXPECT_EQ(Dump(sys.display.shown, 9, 24, 15, 56),
            "jjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjjj\n"
            "k╔═══════════Title ════════════╗k\n"
            "l║ ABCDEFGHIJKLMNOPQRSTUVWXYZ  ║l\n"
            "m║                             ║m\n"
            "n║  x                          ║n\n"
            "o╚════════════End ═════════════╝o\n"
            "ppppppppppppppppppppppppppppppppp");
  EXPECT_EQ(lines, original);
  // frame 15 on the background, text in the foreground, title 14
  EXPECT_EQ(DumpAttrs(sys.display.shown, 11, 25, 11, 28), "3F 3F 30 30");
  // The title keeps one closing space: its 6 cells in an interior of 29 leave 11 before and 12
  // after, so it starts at column 37.
  EXPECT_EQ(DumpAttrs(sys.display.shown, 10, 37, 10, 38), "3E 3E");
  EXPECT_TRUE(keys.empty());
}

TEST_F(BoxTest, UntitledPopupCentresEveryTrimmedLine) {
  std::vector<std::string> lines = {"  hi  ", "", "wider line"};
  keys.Press(kEnter);
  EXPECT_LEAVES_NO_TRACE(PopupText(lines, "", "", {15, 6}));
  // copies "hi ", " ", "wider line ": width 11, frame columns 33 to 47
  EXPECT_EQ(Dump(sys.display.shown, 10, 33, 14, 47),
            "╔═════════════╗\n"
            "║     hi      ║\n"
            "║             ║\n"
            "║ wider line  ║\n"
            "╚═════════════╝");
  EXPECT_EQ(DumpAttrs(sys.display.shown, 12, 33, 12, 35), "6F 6F 6F");
}

TEST_F(BoxTest, ElevenLinesFillRowsElevenToTwentyOneAndMoreAreNotShown) {
  FillBackground();
  std::vector<std::string> lines;
  for (int k = 0; k < 12; ++k) lines.push_back("line " + std::to_string(k));
  keys.Press(' ');
  EXPECT_LEAVES_NO_TRACE(PopupText(lines, "", " F ", {15, 1}));
  EXPECT_EQ(Dump(sys.display.shown, 21, 35, 23, 45),
            "║ line 10 ║\n"
            "╚═══ F ═══╝\n"
            "xxxxxxxxxxx");
}

TEST_F(BoxTest, PopupLeavesThePrintPositionAndCursorAsTheyWere) {
  // Drawing the window moves the print position, so this place and the visible cursor have to be
  // restored on closing.
  Locate(7, 9, 1);
  keys.Press('a');
  PopupText({"one"}, "t", "", {15, 3});
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CursorColumn(), 9);
  EXPECT_TRUE(TheConsole().cursorShown());
}

}  // namespace
}  // namespace zorp::test
