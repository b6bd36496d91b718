// The function keys during a game: the windows of F1, F3, F5 and F7, the sound
// switch, the unassigned notices, F9's menu and F10's Save/Quit loop, the
// quit prompt, and the context-help windows F2 shows. Which keys are on or
// off inside each action decides what a function key does in its window.
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/settings.h"
#include "platform/keys.h"
#include "support/fixture.h"
#include "support/screens.h"
#include "app/actions.h"
#include "ui_film.h"
#include "app/menus.h"
#include "kit/msgbox.h"
#include "kit/layer.h"
#include "rules/machine.h"
#include "saves/records.h"

namespace zorp::test {
namespace {

class ActionsTest : public ZorpTest {
 protected:
  ActionsTest() {
    DefineMenus();
    BindGameHotKeys();
    ProgramSettings().sound = true;
    InGameTo(10000);
    FillWithRowLetters();
  }
  // A game in play to `points`, for the keys that show it.
  void InGameTo(int32_t points) {
    play.reset();
    play.emplace(NewGame({"", "  Ann   "}, 1, points));
  }
  std::optional<GameInPlayScope> play;
  // Runs the script through one key read of the game, which must get 'z'.
  void GameReadsZ() { EXPECT_EQ(WaitKey(), 'z'); }
  bool AllOn() const {
    for (int n = 1; n <= 10; ++n)
      if (!HotKeyOn(n)) return false;
    return true;
  }
  Film film{sys};
};

TEST_F(ActionsTest, BindingLeavesEveryKeyOffAndAnOffKeyIsAnOrdinaryCode) {
  for (int n = 1; n <= 10; ++n) EXPECT_FALSE(HotKeyOn(n)) << n;
  keys.Press(FKey(1)).Press(FKey(9));
  EXPECT_EQ(WaitKey(), FKey(1));
  EXPECT_EQ(WaitKey(), FKey(9));
}

struct WindowCase {
  int key;
  int top, left, bottom, right;
  int lineCol;
  int titleCol;
  const char* title;
  int footerCol;
  const char* footer;
  int probeRow;
  const char* probe;  // a line of the window at (probeRow, lineCol)
};
const WindowCase kWindows[] = {
    {1, 10, 25, 22, 55, 27, 32, " ZORP! Help Keys ", 30, " <any key> continues ", 11,
     " F1  This help screen"},
    {1, 10, 25, 22, 55, 27, 32, " ZORP! Help Keys ", 30, " <any key> continues ", 18, " F7  Records "},
    {1, 10, 25, 22, 55, 27, 32, " ZORP! Help Keys ", 30, " <any key> continues ", 21,
     " F10 Save Game and/or Quit "},
    {7, 10, 26, 12, 54, 28, 33, " ZORP! Records ", 30, " <any key> continues ", 11, " No games recorded yet. "},
    {1, 10, 25, 22, 55, 27, 32, " ZORP! Help Keys ", 30, " <any key> continues ", 14, " F4  Coach   "},
    {3, 10, 31, 14, 49, 33, 33, " Winning Score ", 35, " <any key> ", 12, " 10000 POINTS "},
    {5, 10, 14, 22, 66, 16, 30, " ZORP! Scoring Rules ", 26, " press <any key> to continue ", 11,
     "  Single FIVES (ea.) .................   50 pts "},
    {5, 10, 14, 22, 66, 16, 30, " ZORP! Scoring Rules ", 26, " press <any key> to continue ", 21,
     "  ONES:  1000 pts for 3, 4=2000, 5=4000, 6=8000 "},
};

TEST_F(ActionsTest, HelpKeysWinningScoreAndScoringRulesWindows) {
  HotKeys(HotKeyState::kOn);
  for (const WindowCase& c : kWindows) {
    SCOPED_TRACE("F" + std::to_string(c.key) + " row " + std::to_string(c.probeRow));
    const size_t base = film.keyFrames.size();
    keys.Press(FKey(c.key)).Press(' ').Press('z');
    EXPECT_LEAVES_NO_TRACE(GameReadsZ());
    const Page& w = film.AtKey(base + 1);  // the window waiting for its key
    EXPECT_TRUE(Film::Shows(w, c.top, c.left, "╔"));
    EXPECT_TRUE(Film::Shows(w, c.top, c.right, "╗"));
    EXPECT_TRUE(Film::Shows(w, c.bottom, c.left, "╚"));
    EXPECT_TRUE(Film::Shows(w, c.bottom, c.right, "╝"));
    EXPECT_TRUE(Film::Shows(w, c.top, c.titleCol, c.title));
    EXPECT_TRUE(Film::Shows(w, c.bottom, c.footerCol, c.footer));
    EXPECT_TRUE(Film::Shows(w, c.probeRow, c.lineCol - 2, "║ " + std::string(c.probe)));
    EXPECT_EQ(Dump(w, c.top, c.left - 1, c.top, c.left - 1), "k");   // nothing left of the frame
    EXPECT_EQ(Dump(w, c.top, c.right + 1, c.top, c.right + 1), "k");  // nor right of it
    EXPECT_EQ(DumpAttrs(w, c.probeRow, c.left, c.probeRow, c.lineCol), "3F 3F 3F");
    EXPECT_TRUE(AllOn());
  }
}

// F7 with games recorded: the names, most wins first, then the last games,
// newest first, as many as the eleven lines hold; the keys off while up.
TEST_F(ActionsTest, RecordsShowTheNamesThenTheLastGames) {
  for (int i = 0; i < 12; ++i) {
    GameRecord record{"g" + std::to_string(i), "2027-01-0" + std::to_string(1 + i % 9) + " 20:00", 10000, false, {}};
    record.seats.push_back({"Ann", false, 10000 + i, 20, 2000, 0, 0, 0, i % 3 != 0});
    record.seats.push_back({"COMPUTER", true, 9000, 20, 3000, 0, 0, 0, i % 3 == 0});
    ASSERT_EQ(AddRecord(RecordsPath(), record), std::nullopt);
  }
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(7)).Press(FKey(3)).Press('z');
  EXPECT_LEAVES_NO_TRACE(GameReadsZ());
  const Page& w = film.AtKey(1);
  EXPECT_TRUE(Film::Shows(w, 10, 33, " ZORP! Records "));
  EXPECT_TRUE(Film::Shows(w, 11, 3, " NAME      GAMES  WINS  WON  BEST SCORE  BEST TURN  PER TURN GIVEN/CHOICE "));
  EXPECT_TRUE(Film::Shows(w, 12, 3, " Ann          12     8  67%      10,011      2,000     500.3            - "));
  EXPECT_TRUE(Film::Shows(w, 13, 3, " COMPUTER     12     4  33%       9,000      3,000     450.0            - "));
  EXPECT_TRUE(Film::Shows(w, 14, 3, " 2027-01-03 20:00  *Ann 10,011  COMPUTER 9,000 "));  // the newest
  EXPECT_TRUE(Film::Shows(w, 21, 3, " 2027-01-05 20:00  *Ann 10,004  COMPUTER 9,000 "));
  EXPECT_TRUE(Film::Shows(w, 22, 30, " <any key> continues "));
  EXPECT_TRUE(Film::Shows(w, 10, 1, "╔"));
  EXPECT_TRUE(Film::Shows(w, 22, 79, "╝"));
  EXPECT_EQ(DumpAttrs(w, 12, 2, 12, 4), "3F 3F 3F");
  EXPECT_FALSE(Film::Shows(film.AtKey(2), 10, 33, " Winning Score "));  // F3 only closed it
  EXPECT_TRUE(AllOn());
}

TEST_F(ActionsTest, WinningScoreShowsTheScoreInForce) {
  InGameTo(900000);
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(3)).Press(' ').Press('z');
  GameReadsZ();
  // " 900000 POINTS " is 15 wide already, so the window does not change
  EXPECT_TRUE(Film::Shows(film.AtKey(1), 12, 31, "║  900000 POINTS  ║"));
}

TEST_F(ActionsTest, AFunctionKeyInsideAWindowThatSwitchedTheKeysOffJustClosesIt) {
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(1)).Press(FKey(1)).Press('z');
  GameReadsZ();  // a second help-keys window would have eaten the z
  EXPECT_TRUE(Film::Shows(film.AtKey(1), 10, 32, " ZORP! Help Keys "));
  EXPECT_FALSE(Film::Shows(film.AtKey(2), 10, 32, " ZORP! Help Keys "));
  EXPECT_TRUE(AllOn());
}

TEST_F(ActionsTest, SoundSwitchesOffThenOnWithItsNotices) {
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(6)).Pause(2).Press(FKey(6)).Pause(2).Press('z');
  const double start = sys.clock.Now();
  GameReadsZ();
  EXPECT_EQ(ProgramSettings().sound, true);
  EXPECT_DOUBLE_EQ(sys.clock.Now() - start, 4.0);
  EXPECT_TRUE(film.Showed(12, 27, "     SOUND is now OFF!     "));
  EXPECT_TRUE(film.Showed(12, 27, "     SOUND is now ON!      "));
  // each notice ended by itself, 1.5 s after it came up
  EXPECT_TRUE(Film::Shows(film.AtKey(1), 12, 1, "mmmm"));
}

struct NoticeCase {
  int key;
  const char* text;
};
constexpr NoticeCase kNotices[] = {
    {8, "     F8 -- unassigned      "},
};

TEST_F(ActionsTest, UnassignedKeysShowANoticeAndKeepTheOtherKeysOn) {
  HotKeys(HotKeyState::kOn);
  for (const NoticeCase& c : kNotices) {
    SCOPED_TRACE(c.key);
    const size_t base = film.keyFrames.size();
    // F3 opens over the notice; the notice then runs out its 1.5 s
    keys.Press(FKey(c.key)).Pause(0.5).Press(FKey(3)).Pause(0.2).Press(' ').Pause(5).Press('z');
    const double start = sys.clock.Now();
    EXPECT_LEAVES_NO_TRACE(GameReadsZ());
    const Page& both = film.AtKey(base + 2);
    EXPECT_TRUE(Film::Shows(both, 11, 25, "╔═════║"));  // the notice, the window over it
    EXPECT_TRUE(Film::Shows(both, 12, 55, "║"));
    EXPECT_TRUE(Film::Shows(both, 10, 33, " Winning Score "));
    EXPECT_NEAR(sys.clock.Now() - start, 5.7, 1e-9);
    EXPECT_TRUE(film.Showed(12, 27, c.text));
    EXPECT_TRUE(AllOn());
  }
}

// Outside a game (the Main Menu) the coach has nothing to weigh.
TEST_F(ActionsTest, TheCoachOutsideAGameDoesNothing) {
  play.reset();
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(4)).Press('z');
  EXPECT_LEAVES_NO_TRACE(GameReadsZ());
  EXPECT_EQ(film.frames.size(), 1u);
  EXPECT_TRUE(AllOn());
}

TEST_F(ActionsTest, HelpKeysOpenOverTheModificationsMenuAndCloseOnTheirOwnKey) {
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(9)).Press(FKey(1)).Press(FKey(1)).Press(kEsc).Press('z');
  EXPECT_LEAVES_NO_TRACE(GameReadsZ());
  EXPECT_TRUE(Film::Shows(film.AtKey(1), 12, 30, " ZORP! Modifications "));
  EXPECT_TRUE(Film::Shows(film.AtKey(2), 10, 32, " ZORP! Help Keys "));
  EXPECT_TRUE(Film::Shows(film.AtKey(3), 12, 30, " ZORP! Modifications "));
  EXPECT_EQ(ModificationsMenu.choice, -1);
  EXPECT_TRUE(AllOn());
}

TEST_F(ActionsTest, TheModificationsMenuHandsItsChoiceToTheDialogues) {
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(9)).Press(kDown).Press(kDown).Press(kEnter).Press(kEsc).Press('z');
  EXPECT_LEAVES_NO_TRACE(GameReadsZ());
  EXPECT_TRUE(Film::Shows(film.AtKey(4), 10, 26, " ZORP! Change Winning Score "));
  EXPECT_EQ(InPlay().winningScore, 10000);
}

// No game in play, nothing to save: the choice ends the program as a
// confirmed quit does, and no saves folder is made.
TEST_F(ActionsTest, SaveAndQuitOutsideAGameSavesNothingAndQuits) {
  play.reset();
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(10)).Press(kEnter);
  try {
    WaitKey();
    ADD_FAILURE() << "the program should have ended";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_FALSE(std::filesystem::exists(home.data()));
}

TEST_F(ActionsTest, FunctionKeysAreIgnoredInTheSaveQuitMenu) {
  HotKeys(HotKeyState::kOn);
  keys.Press(FKey(10)).Press(FKey(1)).Press(FKey(10)).Press(FKey(9)).Press(kEsc).Press('z');
  EXPECT_LEAVES_NO_TRACE(GameReadsZ());
  EXPECT_FALSE(film.Showed(10, 32, " ZORP! Help Keys "));
  EXPECT_FALSE(film.Showed(12, 30, " ZORP! Modifications "));
  EXPECT_TRUE(AllOn());
}

TEST_F(ActionsTest, QuitWithoutSavingThenNoCarriesOn) {
  const int kNo[] = {'N', 'n', kEnter, kEsc, FKey(1)};
  HotKeys(HotKeyState::kOn);
  for (int answer : kNo) {
    SCOPED_TRACE(answer);
    keys.Press(FKey(10)).Press(kDown).Press(kEnter).Press(answer).Press('z');
    EXPECT_LEAVES_NO_TRACE(GameReadsZ());
    EXPECT_TRUE(film.Showed(12, 21, "Do you really want to QUIT? <Y>es <N>o "));
    EXPECT_TRUE(AllOn());
  }
}

TEST_F(ActionsTest, QuitWithYesClearsTheScreenShowsTheCursorAndEndsWithStatusZero) {
  for (int yes : {'Y', 'y'}) {
    SCOPED_TRACE(yes);
    HotKeys(HotKeyState::kOn);
    Layer layer;  // quitting from inside a window layer
    layer.Show();
    keys.Press(FKey(10)).Press(kDown).Press(kEnter).Press(yes);
    try {
      WaitKey();
      ADD_FAILURE() << "the program should have ended";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status, 0);
    }
    const Console& c = TheConsole();
    EXPECT_EQ(c.written(), 0);
    EXPECT_EQ(c.shown(), 0);
    EXPECT_TRUE(c.cursorShown());
    EXPECT_EQ(Dump(c.page(0), 1, 1, 25, 80), Dump(Console().page(0), 1, 1, 25, 80));
    EXPECT_EQ(DumpAttrs(c.page(0), 25, 80, 25, 80), "07");
    EXPECT_EQ(Dump(film.frames.back(), 12, 21, 12, 30), "          ");  // shown cleared
    ResetKeyboard();
    BindGameHotKeys();
  }
}

// The six help images from the built HELP.SCR, put back after each test.
class HelpWindowTest : public ActionsTest {
 protected:
  HelpWindowTest() : saved_(HelpImages) {
    const std::vector<CellBuffer> images = HelpFileImages(ZORP_DATA_DIR "/HELP.SCR");
    if (images.size() != 6) return;
    std::copy(images.begin(), images.end(), HelpImages.begin());
    loaded_ = true;
  }
  ~HelpWindowTest() override { HelpImages = saved_; }
  bool loaded_ = false;

 private:
  std::array<CellBuffer, 6> saved_;
};

// The 9 x 56 cells at rows 10-18, columns 13-68, as a help image's bytes.
CellBuffer HelpRect(const Page& page) { return Cells(page, {10, 13, 18, 68}); }

TEST_F(HelpWindowTest, F2ShowsTheImageOfTheContextHelpNumber) {
  ASSERT_TRUE(loaded_) << "HELP.SCR is built into " ZORP_DATA_DIR;
  HotKeys(HotKeyState::kOn);
  for (int n = 0; n <= 5; ++n) {
    SCOPED_TRACE(n);
    ProgramSettings().helpNumber = static_cast<int16_t>(n);
    const size_t base = film.keyFrames.size();
    keys.Press(FKey(2)).Press(' ').Press('z');
    EXPECT_LEAVES_NO_TRACE(GameReadsZ());
    const Page& help = film.AtKey(base + 1);
    EXPECT_EQ(HelpRect(help), HelpImages[n]);
    EXPECT_NE(Dump(help, 10, 13, 10, 68).find(" H" + std::to_string(n) + " "), std::string::npos);
    EXPECT_EQ(Dump(help, 9, 12, 19, 12), "j\nk\nl\nm\nn\no\np\nq\nr\ns\nt");  // around it
    EXPECT_EQ(Dump(help, 10, 69, 10, 69), "k");
    EXPECT_TRUE(AllOn());
  }
}

TEST_F(HelpWindowTest, HelpOverAWindowShowsBothAndPutsPageZeroBack) {
  ASSERT_TRUE(loaded_);
  ProgramSettings().helpNumber = 4;
  HotKeys(HotKeyState::kOn);
  const Page base = TheConsole().page(0);
  keys.Press(FKey(2)).Press(FKey(2)).Press(kEsc);
  EXPECT_LEAVES_NO_TRACE(
      PullDownMenu(MainMenu, 15, 42));
  EXPECT_EQ(TheConsole().page(0).bytes, base.bytes);
  const Page& help = film.AtKey(1);  // the second F2 is an ordinary key in here
  EXPECT_EQ(HelpRect(help), HelpImages[4]);
  EXPECT_TRUE(Film::Shows(help, 19, 42, "║  Drop back and punt!  ║"));  // the menu below it
  EXPECT_TRUE(Film::Shows(film.AtKey(2), 15, 46, " ZORP! Main Menu "));
  EXPECT_EQ(MainMenu.choice, -1);
  EXPECT_TRUE(AllOn());
}

TEST_F(HelpWindowTest, WithSevenWindowsStackedPageZeroIsStillPutBack) {
  std::deque<Layer> layers;
  for (int i = 0; i < 7; ++i) {
    Layer& layer = layers.emplace_back();
    PrintAt(1, 1, "layer " + std::to_string(i + 1));
    layer.Show();
  }
  const Page base = TheConsole().page(0);
  keys.Press(' ');
  EXPECT_LEAVES_NO_TRACE(HelpWindow(1));
  EXPECT_EQ(TheConsole().page(0).bytes, base.bytes);
  EXPECT_EQ(HelpRect(film.AtKey(0)), HelpImages[1]);
  EXPECT_TRUE(Film::Shows(film.AtKey(0), 1, 1, "layer 7"));
}

TEST_F(HelpWindowTest, ANumberOutOfRangeGivesTheErrorBoxAndLeavesTheKeysAlone) {
  for (bool on : {false, true}) {
    HotKeys(on ? HotKeyState::kOn : HotKeyState::kOff);
    for (int n : {-1, 6}) {
      SCOPED_TRACE(n);
      keys.Press(' ');
      EXPECT_LEAVES_NO_TRACE(HelpWindow(n));
      EXPECT_TRUE(Film::Shows(film.frames.back(), 12, 20, "HelpWindow - message number out of range"));
      EXPECT_EQ(AllOn(), on);
      EXPECT_EQ(HotKeyOn(1), on);
    }
  }
}

// The page error ends two seconds after it shows, whatever is pressed: the
// hot keys are off meanwhile, so F2 opens no help window over the message
// and holds nothing up.
TEST_F(HelpWindowTest, ThePageErrorEndsAfterTwoSecondsWithTheHotKeysOff) {
  ASSERT_TRUE(loaded_);
  ProgramSettings().helpNumber = 1;
  HotKeys(HotKeyState::kOn);
  std::deque<Layer> layers;
  for (int i = 0; i < 7; ++i) layers.emplace_back().Show();
  keys.Pause(0.5).Press(FKey(2)).Pause(0.5).Press('x').Pause(5).Press(kEnter);
  const double start = sys.clock.Now();
  try {
    Layer eighth;
    ADD_FAILURE() << "an eighth layer must end the program";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_DOUBLE_EQ(sys.clock.Now() - start, 2.0);
  EXPECT_EQ(keys.left(), 1u);  // the Enter came too late to be read at all
  for (const Page& frame : film.frames) EXPECT_NE(HelpRect(frame), HelpImages[1]);
  EXPECT_TRUE(Film::Shows(film.frames.back(), 9, 1, "ERROR: GameScreen - not enough video pages! "));
  EXPECT_FALSE(HotKeyOn(2));
  EXPECT_EQ(GetKeyNoWait(), 0);  // the x typed meanwhile is not kept
}

}  // namespace
}  // namespace zorp::test
