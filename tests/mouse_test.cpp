// The mouse in the game's windows: dice marked by a click, menus chosen and
// scrolled, the field's cursor placed, any-key windows and pauses ended,
// key names on the screen clicked; and every other click doing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/dice.h"
#include "game/playscreen.h"
#include "game/selection.h"
#include "game/state.h"
#include "input/clickmap.h"
#include "kit/editline.h"
#include "kit/layer.h"
#include "kit/menu.h"
#include "kit/msgbox.h"
#include "platform/keys.h"
#include "support/scenario.h"

namespace zorp::test {
namespace {

Click Press(int row, int col, Button b = Button::kLeft) { return {b, ClickKind::kPress, row, col}; }
Click Release(int row, int col) { return {Button::kLeft, ClickKind::kRelease, row, col}; }
Click Drag(int row, int col) { return {Button::kLeft, ClickKind::kDrag, row, col}; }

// Where `text` first stands on the shown page (row, column), or (0, 0).
std::pair<int, int> Find(const std::string& text) {
  for (int r = 1; r <= kRows; ++r) {
    const size_t at = Dump(Shown(), r, 1, r, kCols).find(text);
    if (at != std::string::npos) return {r, static_cast<int>(at) + 1};
  }
  return {0, 0};
}

using MouseSelectionTest = DiceOnTheTableTest;

// The middle of die i's picture, a corner of its frame, its SAVED mark.
int Middle(int i) { return kFaceColumn[i] + 3; }

TEST_F(MouseSelectionTest, ALeftPressOnADieInPlayTogglesItAsItsKeyDoes) {
  struct Case {
    const char* what;
    const char* dice;
    std::vector<Click> clicks;
    const char* marked;
  };
  const Case kCases[] = {
      {"the picture", "123456", {Press(5, Middle(1)), Release(5, Middle(1))}, "S....."},
      {"the frame's corners", "123456", {Press(3, kFrameColumn[2]), Press(7, kFrameColumn[3] + 8)}, ".SS..."},
      {"the SAVED mark unmarks", "123456", {Press(5, Middle(4)), Press(kMarkerRow, kFrameColumn[4] + 4)}, "......"},
      {"a die scored earlier: nothing", "1-3-56", {Press(5, Middle(2)), Press(5, Middle(5))}, "....S."},
      {"right and middle buttons, the wheel: nothing", "123456",
       {Press(5, Middle(1), Button::kRight), Press(5, Middle(1), Button::kMiddle), Press(5, Middle(1), Button::kWheelUp)},
       "......"},
      {"releases and drags: nothing", "123456", {Release(5, Middle(1)), Drag(5, Middle(2))}, "......"},
      {"between the dice, above them, off the page: nothing", "123456",
       {Press(5, kFrameColumn[2] - 2), Press(2, Middle(1)), Press(5, 81), Press(26, 5), Press(0, 0)}, "......"},
  };
  for (const Case& c : kCases) {
    ResetDice();
    ClearSavedDice();
    Dice(c.dice);
    for (const Click& click : c.clicks) keys.Mouse(click);
    keys.Type("s4");
    SelectDice();
    EXPECT_EQ(SavedFlags(), c.marked) << c.what;
    EXPECT_EQ(keys.left(), 1u) << c.what;
    keys.clear();
    ExpectInvariants();
  }
}

TEST_F(MouseSelectionTest, TheKeyNamedOnTheScreenActsAsThatKey) {
  Dice("123456");
  keys.Type("1");
  Probe([&] { EXPECT_EQ(Dump(Shown(), 13, 30, 13, 32), "<S>"); });
  keys.Mouse(Press(13, 31)).Type("4");
  SelectDice();
  EXPECT_EQ(probesRun, 1);
  EXPECT_EQ(SavedFlags(), "S.....");
  EXPECT_EQ(keys.left(), 1u) << "the click on <S> ended the dialogue as S does";
}

// The error box over the selection takes the click; the die under it stays as it was.
TEST_F(MouseSelectionTest, AClickThatClosesAWindowDoesNothingBelowIt) {
  Dice("152234");
  keys.Type("s");                         // nothing marked: the error box
  keys.LeftClick(5, Middle(1));           // closes it; die 1 stays unmarked
  keys.Type("1s");
  SelectionLoop();
  EXPECT_EQ(SavedFlags(), "S.....");
  EXPECT_TRUE(keys.empty());
}

class MouseWindowTest : public ZorpTest {};

TEST_F(MouseWindowTest, MenuItemsAreClickedTheWheelMovesTheBarAndBesideTheMenuIsEsc) {
  struct Case {
    const char* what;
    std::vector<InputEvent> input;
    int choice;
  };
  // The menu at (11, 29): items on rows 12-15, the frame from column 29 to 53.
  const Case kCases[] = {
      {"a click on item 3", {Press(14, 35)}, 3},
      {"the item's row from frame to frame", {Press(15, 30)}, 4},
      {"the wheel, then Enter", {Press(1, 1, Button::kWheelDown), Press(1, 1, Button::kWheelDown), kEnter}, 3},
      {"the wheel up stops at the top", {Press(12, 35, Button::kWheelUp), kEnter}, 1},
      {"beside the menu", {Press(5, 5)}, -1},
      {"the <ESC> in its footer", {Press(16, 48)}, -1},
      {"its frame, right button, release, drag, off the page: nothing",
       {Press(11, 29), Press(14, 35, Button::kRight), Release(14, 35), Drag(14, 35), Press(30, 100), kEnter}, 1},
  };
  for (const Case& c : kCases) {
    Menu menu{"Menu", {{"one", {}}, {"two", {}}, {"three", {}}, {"four", {}}}};
    for (const InputEvent& e : c.input) {
      if (e.click) keys.Mouse(*e.click);
      else keys.Press(e.key);
    }
    keys.Type("z");
    EXPECT_LEAVES_NO_TRACE(PullDownMenu(menu, 11, 29));
    EXPECT_EQ(menu.choice, c.choice) << c.what;
    EXPECT_EQ(keys.left(), 1u) << c.what;
    keys.clear();
  }
}

TEST_F(MouseWindowTest, AClickOnTheFieldPutsTheCursorThereAndNoClickTypes) {
  SetColours(kYellow, kBlue);
  PrintAt(20, 1, "<T> <ESC>");
  struct Case {
    const char* what;
    std::vector<Click> clicks;
    const char* text;
    bool entered;
  };
  // The field "abcdef" at (5, 10): columns 10-15.
  const Case kCases[] = {
      {"on the fourth cell", {Press(5, 13)}, "abcXef", true},
      {"on the last cell", {Press(5, 15)}, "abcdeX", true},
      {"beyond the field, on another row: nothing", {Press(5, 16), Press(4, 12)}, "Xbcdef", true},
      {"a key name that types: nothing", {Press(20, 2)}, "Xbcdef", true},
      {"<ESC> leaves the field", {Press(20, 7)}, "abcdef", false},
      {"right button and release: nothing", {Press(5, 13, Button::kRight), Release(5, 13)}, "Xbcdef", true},
  };
  for (const Case& c : kCases) {
    Locate(5, 10);
    for (const Click& click : c.clicks) keys.Mouse(click);
    keys.Type("X\r");
    const EditedLine line = EditLine("abcdef", {kLightGrey, kBlue});
    EXPECT_EQ(line.text, c.text) << c.what;
    EXPECT_EQ(line.entered, c.entered) << c.what;
    keys.clear();
  }
}

TEST_F(MouseWindowTest, AnyKeyWindowsAndPausesTakeAButtonPress) {
  keys.Mouse(Press(3, 3, Button::kWheelUp)).Mouse(Press(30, 3)).Mouse(Press(12, 40, Button::kRight));
  keys.Press('x');
  MessageBox(MessageKind::kError, "Something went wrong");
  EXPECT_EQ(keys.left(), 1u) << "the wheel and a click off the page did not close it, the right button did";
  keys.clear();
  const double start = sys.clock.Now();
  keys.Pause(0.5).Mouse(Press(1, 1));
  MessageBox(MessageKind::kNotice, "A notice that would stand for some seconds");
  EXPECT_DOUBLE_EQ(sys.clock.Now() - start, 0.5) << "the click ended the notice";
}

TEST_F(MouseWindowTest, APromptTakesTheKeyNamedWhereItIsClicked) {
  keys.Mouse(Press(12, 40)).Mouse(Press(12, 50));
  const int answer = MessageBox(MessageKind::kPrompt, "Do you really want to QUIT? <Y>es <N>o");
  const auto [row, col] = Find("<Y>es");
  EXPECT_EQ(row, 0) << "the box is gone";
  EXPECT_EQ(answer, 'Y') << "nothing at (12, 40); <Y> at column 50";
}

// Areas of the page under a window count only once the window is gone;
// a click waits through a timed wait as a key does, and is read then.
TEST_F(MouseWindowTest, ClicksAreReadAgainstTheScreenShownWhenTheGameReadsThem) {
  const ClickArea area = ClickArea::ActingAs({5, 5, 6, 8}, 'q');
  keys.Mouse(Press(5, 5)).Press('y');
  EXPECT_EQ(MessageBox(MessageKind::kPrompt, "Are you sure?"), 'y');
  keys.Pause(0.1).Mouse(Press(6, 8));
  keys.Press('z');
  WaitUntil(sys.clock.Now() + 1);
  EXPECT_EQ(WaitKey(), 'q');
  EXPECT_EQ(WaitKey(), 'z');
}

}  // namespace
}  // namespace zorp::test
