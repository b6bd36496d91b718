// The mouse in the game's windows: dice marked by a click, menus chosen and
// scrolled, the field's cursor placed, any-key windows and pauses ended,
// key names on the screen clicked; and every other click doing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/actions.h"
#include "app/menus.h"
#include "game/dice.h"
#include "game/playscreen.h"
#include "game/selection.h"
#include "game/game.h"
#include "game/turn.h"
#include "input/clickmap.h"
#include "kit/editline.h"
#include "kit/layer.h"
#include "kit/menu.h"
#include "kit/msgbox.h"
#include "platform/keys.h"
#include "rules/machine.h"
#include "setup/setup.h"
#include "setup_fixture.h"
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
    ClearSavedDice(game);
    Dice(c.dice);
    for (const Click& click : c.clicks) keys.Mouse(click);
    keys.Type("s4");
    SelectDice(game);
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
  SelectDice(game);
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
  game = SelectionLoop(game);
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
  const ClickAreas named = KeyNamesIn(20, 1, "<T> <ESC>");  // as the window that drew them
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

TEST_F(MouseWindowTest, TheKeyNamesOfAGameTextAndTheCellsTheyTake) {
  struct Case {
    const char* text;
    std::vector<KeyName> names;  // at, width, key
  };
  const Case kCases[] = {
      {"Press <T> to TOSS them bones!", {{6, 3, 'T'}}},
      {"Do you really want to QUIT? <Y>es <N>o", {{28, 5, 'Y'}, {34, 4, 'N'}}},
      {"Delete  <T>    (Y/N)? ", {{8, 3, 'T'}, {16, 1, 'Y'}, {18, 1, 'N'}}},
      {" press <RETURN> when done ", {{7, 8, kEnter}}},
      {" <any key> continues ", {{1, 9, ' '}}},
      {" <ESC> <DEL> ", {{1, 5, kEsc}, {7, 5, kDelete}}},
      {"Press <^Q> or ^S, <ESC> clears", {{6, 4, kCtrlQ}, {14, 2, kCtrlS}, {18, 5, kEsc}}},
      {"Press F1 for Help; <F2>, F10", {{6, 2, FKey(1)}, {19, 4, FKey(2)}, {25, 3, FKey(10)}}},
      {"<#keys> <t> FIVES OF1 F11 F0 F ^QUIT ^ (Y/N", {}},
  };
  for (const Case& c : kCases) {
    const std::vector<KeyName> names = KeyNamesOf(c.text);
    ASSERT_EQ(names.size(), c.names.size()) << c.text;
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(names[i].at, c.names[i].at) << c.text << " #" << i;
      EXPECT_EQ(names[i].width, c.names[i].width) << c.text << " #" << i;
      EXPECT_EQ(names[i].key, c.names[i].key) << c.text << " #" << i;
    }
  }
}

// The answers of a one-key question: the whole word of <Y>es and <N>o, the
// Y and the N of (Y/N); a name the question quotes is no key.
TEST_F(MouseWindowTest, APromptTakesTheAnswerClickedAndNothingElseOfItsText) {
  const std::string kQuit = "Do you really want to QUIT? <Y>es <N>o";
  const std::string kDelete = "Delete  <T>    (Y/N)? ";
  const std::string kDeleteSave = "Delete the saved game of 2027-01-04 03:10 (Y/N)? ";
  struct Case {
    const std::string& text;
    const char* clicked;  // the text clicked
    int offset;           // the cell of it
    int answer;           // 'x': the key typed after the click
  };
  const Case kCases[] = {
      {kQuit, "<Y>es", 4, 'Y'}, {kQuit, "<N>o", 3, 'N'},   {kQuit, "<N>o", 4, 'x'},
      {kQuit, "QUIT", 1, 'x'},  {kDelete, "(Y/N)", 1, 'Y'}, {kDelete, "(Y/N)", 3, 'N'},
      {kDelete, "(Y/N)", 2, 'x'}, {kDelete, "<T>", 1, 'x'}, {kDeleteSave, "(Y/N)", 3, 'N'},
  };
  for (const Case& c : kCases) {
    const std::string shown = PrepareMessage(c.text).text;
    const int left = 40 - static_cast<int>(shown.size()) / 2;  // as the box centres it
    const int col = left + static_cast<int>(shown.find(c.clicked)) + c.offset;
    keys.Mouse(Press(12, col)).Press('x');
    EXPECT_EQ(MessageBox(MessageKind::kPrompt, c.text), c.answer) << c.text << " at " << c.clicked;
    keys.clear();
  }
}

// The throw prompt's own keys and the top bar's F1 are clicked; a player
// named <T> is no key.
class MouseThrowPromptTest : public GeneratedScreenTest {
 protected:
  MouseThrowPromptTest() : GeneratedScreenTest(ZORP_DATA_DIR) {
    Players({"<T>"});
    SetUpPlayScreen(game);
  }
};

TEST_F(MouseThrowPromptTest, TheNamedKeysAreClickedAndThePlayersNameIsNot) {
  int helpKeys = 0;
  BindHotKey(1, [&] { ++helpKeys; });
  HotKeys(HotKeyState::kOn);
  struct Case {
    const char* what;
    Click click;
    TossAnswer answer;  // kSetDice: the Insert typed after the click
    int helpKeys;
  };
  const Case kCases[] = {
      {"the <T> of the player's name", Press(11, 42), TossAnswer::kSetDice, 0},
      {"the <T> of the prompt", Press(13, 33), TossAnswer::kToss, 0},
      {"F1 on the top bar", Press(1, 10), TossAnswer::kSetDice, 1},
      {"beside it", Press(1, 12), TossAnswer::kSetDice, 0},
  };
  for (const Case& c : kCases) {
    helpKeys = 0;
    Probe([&] {
      EXPECT_EQ(Dump(Shown(), 11, 35, 11, 44), "Yo,   <T>!");
      EXPECT_EQ(Dump(Shown(), 1, 3, 1, 19), "Press F1 for Help");
    });
    keys.Mouse(c.click).Press(kInsert);
    EXPECT_EQ(TossPrompt(TurnOf(game, 1)), c.answer) << c.what;
    EXPECT_EQ(helpKeys, c.helpKeys) << c.what;
    keys.clear();
  }
  EXPECT_EQ(probesRun, 4);
}

// The set-up questions and F9's dialogues: <RETURN> in the footer is Enter,
// a click beside the window is Esc, one inside it off the field nothing.
class MouseDialogueTest : public SetupTest {
 protected:
  MouseDialogueTest() {
    Players({{"  Ann   ", 24500}, {"  Bob   ", 1000}}, 30000);
  }
  // The names, the winning score and the keys left (a change's notice takes one).
  std::string State() {
    return Name(1) + "|" + Name(2) + "|" + std::to_string(InPlay().winningScore) + "|" + std::to_string(keys.left());
  }
};

TEST_F(MouseDialogueTest, TheFooterIsEnterAndBesideTheWindowIsEsc) {
  struct Case {
    const char* what;
    void (*dialogue)(const Game&);
    std::vector<InputEvent> input;
    const char* state;
  };
  // The footers' <RETURN>: rename (16, 36), delete (14, 35), score (20, 34);
  // the Y of "   Delete  Bob    (Y/N)?   " from (12, 27) at (12, 46).
  const Case kCases[] = {
      {"rename: <RETURN> after the number and after the name (Zed over its first cells)", RenamePlayer,
       {'2', Press(16, 38), 'Z', 'e', 'd', Press(16, 43), 'x'}, "  Ann   | Zedob  |30000|0"},
      {"rename: beside the box at the name goes back to the number", RenamePlayer,
       {'2', kEnter, Press(5, 5), Press(24, 70), 'x'}, "  Ann   |  Bob   |30000|1"},
      {"delete: <RETURN>, then the Y of (Y/N)", DeletePlayer, {'2', Press(14, 35), Press(12, 46), 'x'},
       "  Ann   |        |30000|0"},
      {"score: inside the box nothing, beside it Esc", ChangeWinningScore,
       {'5', '0', Press(11, 23), Press(19, 56), Press(9, 40), 'x'}, "  Ann   |  Bob   |30000|1"},
      {"score: <RETURN>", ChangeWinningScore, {'5', '0', Press(20, 41), 'x'}, "  Ann   |  Bob   |50000|0"},
  };
  for (const Case& c : kCases) {
    Players({{"  Ann   ", 24500}, {"  Bob   ", 1000}}, 30000);
    for (const InputEvent& e : c.input) {
      if (e.click) keys.Mouse(*e.click);
      else keys.Press(e.key);
    }
    EXPECT_LEAVES_NO_TRACE(c.dialogue(InPlay()));
    EXPECT_EQ(State(), c.state) << c.what;
    keys.clear();
  }
}

TEST_F(MouseDialogueTest, BesideTheSetUpWindowIsEscAndInsideItNothing) {
  struct Case {
    const char* what;
    std::vector<InputEvent> input;
    bool setUp;
  };
  // The window from (10, 20) to (16, 55).
  const Case kCases[] = {
      {"beside it at the first question: out", {Press(9, 30)}, false},
      {"beside it at a name: back to the count, then out", {'1', kEnter, Press(17, 40), Press(12, 19)}, false},
      {"inside it, on its frame: nothing",
       {Press(10, 20), Press(16, 55), Press(13, 30), '1', kEnter, 'a', kEnter, '1', '0', kEnter},
       true},
  };
  for (const Case& c : kCases) {
    for (const InputEvent& e : c.input) {
      if (e.click) keys.Mouse(*e.click);
      else keys.Press(e.key);
    }
    EXPECT_LEAVES_NO_TRACE(EXPECT_EQ(NewGameSetup().has_value(), c.setUp) << c.what);
    EXPECT_TRUE(keys.empty()) << c.what;
    keys.clear();
  }
}

// A click on a line of the help keys' list closes it and presses that key;
// every other way out only closes it.
TEST_F(MouseWindowTest, ALineOfTheHelpKeysListIsItsKey) {
  DefineMenus();
  BindGameHotKeys();
  GameInPlayScope play(NewGame({"", "  Ann   "}, 1, 10000));  // for F3's window
  HotKeys(HotKeyState::kOn);
  Film film{sys};
  struct Case {
    const char* what;
    Click click;
    int read;  // what the game reads after the list: ' ' unless a window took it
    bool winningScore;
  };
  // The list's lines on rows 11-21 from column 25 to 55; F3 on row 13, the gap on row 16.
  const Case kCases[] = {
      {"the F3 line", Press(13, 50), 'z', true},
      {"the F3 line's frame", Press(13, 25), 'z', true},
      {"the gap", Press(16, 30), ' ', false},
      {"the right button", Press(13, 50, Button::kRight), ' ', false},
      {"the footer", Press(22, 35), ' ', false},
  };
  for (const Case& c : kCases) {
    const size_t base = film.frames.size();
    keys.Press(FKey(1)).Mouse(c.click).Press(' ').Press('z');
    EXPECT_EQ(WaitKey(), c.read) << c.what;
    bool shown = false;
    for (size_t f = base; f < film.frames.size(); ++f)
      shown |= Film::Shows(film.frames[f], 12, 33, " 10000 POINTS ");
    EXPECT_EQ(shown, c.winningScore) << c.what;
    EXPECT_TRUE(HotKeyOn(1) && HotKeyOn(3)) << c.what;
    keys.clear();
  }
}

// A click on a function key's name runs its hot key as the key would: in a
// key read, in a timed wait, and when a click kept from a wait is read
// where the name has come up since.
TEST_F(MouseWindowTest, AClickOnAFunctionKeysNameRunsItsHotKey) {
  int runs = 0;
  BindHotKey(1, [&] { ++runs; });
  HotKeys(HotKeyState::kOn);
  {
    const ClickArea f1 = ClickArea::ActingAs({1, 1, 1, 20}, FKey(1));
    keys.Mouse(Press(1, 5)).Press('z');
    EXPECT_EQ(WaitKey(), 'z');
    EXPECT_EQ(runs, 1) << "in a key read";
    keys.Pause(0.1).Mouse(Press(1, 5));
    WaitUntil(sys.clock.Now() + 1);
    EXPECT_EQ(runs, 2) << "in a timed wait";
  }
  keys.Pause(0.1).Mouse(Press(1, 5)).Press('z');
  WaitUntil(sys.clock.Now() + 1);
  EXPECT_EQ(runs, 2) << "no name there while the game waited";
  const ClickArea f1 = ClickArea::ActingAs({1, 1, 1, 20}, FKey(1));
  EXPECT_EQ(WaitKey(), 'z');
  EXPECT_EQ(runs, 3) << "the kept click, read where the name now stands";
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
