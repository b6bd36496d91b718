// The Main Menu flow of start-up and the main loop: the start-up notice
// once, the menu's two positions, the overview, the load notice, the quit
// prompt, a cancelled set-up, and the function keys doing nothing there.
// Runs in a fresh directory holding the built screen files.
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/keys.h"
#include "support/fixture.h"
#include "support/screens.h"
#include "support/tempdir.h"
#include "ui_film.h"
#include "app/menus.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;

const char* const kScreenFiles[] = {"PROMO.SCR", "OVERVIEW.SCR", "PLAY.SCR", "HELP.SCR"};

class MainMenuTest : public ZorpTest {
 protected:
  MainMenuTest() {
    for (const char* name : kScreenFiles) fs::copy_file(fs::path(ZORP_DATA_DIR) / name, name);
    StartUp();
  }
  // The 80 x 25 picture a screen file holds.
  static Page ScreenFile(const char* name) {
    return ScreenFilePage(std::string(ZORP_DATA_DIR) + "/" + name);
  }
  // Runs `step`, which must end the program through the quit prompt.
  template <typename Step>
  void EndsWithQuit(Step step) {
    try {
      step();
      ADD_FAILURE() << "the program should have ended";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status, 0);
    }
  }
  void QuitKeys() { keys.Press(kEsc).Press('Y'); }
  static bool MenuAt(const Page& page, int row, int col) {
    return Film::Shows(page, row, col, "╔") && Film::Shows(page, row, col + 4, " ZORP! Main Menu ");
  }
  WorkingTempDir dir_{"zorp-mainmenu"};  // before the constructor copies the files in
  Film film{sys};
};

TEST_F(MainMenuTest, FirstPassShowsTheNoticeThenTheMenuOverItAtFifteenFortyTwo) {
  ASSERT_TRUE(PromoPending);
  keys.Press(FKey(1));  // any key leaves the notice, a function key too
  QuitKeys();
  EndsWithQuit([] { MainLoopPass(); });
  EXPECT_FALSE(PromoPending);
  const Page promo = ScreenFile("PROMO.SCR");
  EXPECT_EQ(film.AtKey(0).bytes, promo.bytes);
  const Page& menu = film.AtKey(1);
  EXPECT_TRUE(MenuAt(menu, 15, 42));
  EXPECT_EQ(Dump(menu, 1, 1, 14, 80), Dump(promo, 1, 1, 14, 80));  // over the notice
}

// The notice names the Alt keys for the function keys; its line on
// clicking (row 23, right) stands only where the game has the mouse.
TEST_F(MainMenuTest, TheNoticeSpeaksOfClickingOnlyWithTheMouse) {
  struct Case {
    MouseUse mouse;
    bool clicking;
  };
  const Page promo = ScreenFile("PROMO.SCR");
  for (const Case c : {Case{MouseUse::kOn, true}, Case{MouseUse::kOff, false}}) {
    SCOPED_TRACE(c.clicking ? "with the mouse" : "without it");
    StartUp(c.mouse);
    const size_t base = film.keyFrames.size();
    keys.Press(' ');
    QuitKeys();
    EndsWithQuit([] { MainLoopPass(); });
    const Page& notice = film.AtKey(base);
    const std::string text = Dump(notice, 1, 1, 25, 80);
    EXPECT_NE(text.find("Alt+1 ... Alt+0 act as"), std::string::npos) << text;
    EXPECT_NE(text.find("F1 ... F10 in a game."), std::string::npos) << text;
    EXPECT_EQ(text.find("lick") != std::string::npos, c.clicking) << text;
    EXPECT_EQ(Dump(notice, 1, 1, 22, 80), Dump(promo, 1, 1, 22, 80));
    EXPECT_EQ(Dump(notice, 23, 1, 23, 42), Dump(promo, 23, 1, 23, 42));
    if (!c.clicking) {
      EXPECT_EQ(Dump(notice, 23, 43, 23, 79), std::string(37, ' '));
      EXPECT_EQ(DumpAttrs(notice, 23, 43, 23, 43), DumpAttrs(promo, 23, 42, 23, 42));
    }
  }
}

// Each line of the notice beside the menu's rows is covered whole or not
// at all: nothing of a word stands right of the frame, the left half and
// the lines under the menu are the notice's own.
TEST_F(MainMenuTest, TheMenuOverTheNoticeLeavesNoPartOfAWordBesideIt) {
  keys.Press(' ');
  QuitKeys();
  EndsWithQuit([] { MainLoopPass(); });
  const Page promo = ScreenFile("PROMO.SCR");
  const Page& menu = film.AtKey(1);
  ASSERT_TRUE(MenuAt(menu, 15, 42));
  for (int row = 15; row <= 20; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Dump(menu, row, 67, row, 79), std::string(13, ' '));
    EXPECT_EQ(Dump(menu, row, 1, row, 41), Dump(promo, row, 1, row, 41));
  }
  EXPECT_EQ(Dump(menu, 21, 1, 25, 80), Dump(promo, 21, 1, 25, 80));
  EXPECT_NE(Dump(menu, 21, 1, 25, 80).find("F10 keeps a game for later,"), std::string::npos);
}

TEST_F(MainMenuTest, LaterPassesOpenTheMenuAtElevenTwentyNineWithoutTheNotice) {
  PromoPending = false;
  QuitKeys();
  EndsWithQuit([] { MainLoopPass(); });
  EXPECT_TRUE(MenuAt(film.AtKey(0), 11, 29));
  EXPECT_FALSE(film.Showed(1, 1, Dump(ScreenFile("PROMO.SCR"), 1, 1, 1, 80)));
}

TEST_F(MainMenuTest, FunctionKeysDoNothingInTheMainMenu) {
  PromoPending = false;
  HotKeys(HotKeyState::kOn);  // as a game left them: the pass switches them off again
  for (int n = 1; n <= 10; ++n) keys.Press(FKey(n));
  QuitKeys();
  EndsWithQuit([] { MainLoopPass(); });
  for (int n = 1; n <= 10; ++n) EXPECT_FALSE(HotKeyOn(n)) << n;
  for (size_t k = 0; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(film.AtKey(k).bytes, film.AtKey(0).bytes);  // the menu alone, unchanged
  }
}

TEST_F(MainMenuTest, OverviewReplacesTheScreenAndTheMenuComesBackOverItHighlighted) {
  keys.Press(kDown).Press(kDown).Press(kEnter).Press('x');
  QuitKeys();
  EndsWithQuit([] { MainMenuStep(15, 42); });
  const Page overview = ScreenFile("OVERVIEW.SCR");
  EXPECT_EQ(film.AtKey(3).bytes, overview.bytes);  // waiting for its key
  const Page& again = film.AtKey(4);
  EXPECT_TRUE(MenuAt(again, 15, 42));
  EXPECT_EQ(Dump(again, 1, 1, 14, 80), Dump(overview, 1, 1, 14, 80));
  EXPECT_EQ(DumpAttrs(again, 18, 44, 18, 44), "4E");  // " Game Overview"
}

TEST_F(MainMenuTest, LoadAnOldGameWithNoGameSavedAnswersWithANoticeAndTheMenuReturns) {
  keys.Press(kDown).Press(kEnter).Pause(10).Press(kEsc).Press('Y');
  const double start = sys.clock.Now();
  EndsWithQuit([] { MainMenuStep(11, 29); });
  EXPECT_TRUE(film.Showed(12, 22, "Load an old game -- no game saved yet"));
  const Page& again = film.AtKey(2);
  EXPECT_TRUE(MenuAt(again, 11, 29));
  EXPECT_EQ(DumpAttrs(again, 13, 31, 13, 31), "4E");  // " Load an old game"
  EXPECT_GE(sys.clock.Now() - start, 10.0);  // the notice ran out by itself
}

TEST_F(MainMenuTest, TheQuitPromptReturnsToTheMenuOnAnyKeyButYes) {
  const std::vector<int> kNo = {'N', 'n', kEnter, kEsc, FKey(10), 'q'};
  for (int no : kNo) keys.Press(kDown).Press(kDown).Press(kDown).Press(kEnter).Press(no);
  keys.Press(kEsc).Press('y');
  EndsWithQuit([] { MainMenuStep(11, 29); });
  // each time the menu came back, and on item 1 after the last item
  for (size_t i = 0; i < kNo.size(); ++i) {
    SCOPED_TRACE(i);
    const Page& back = film.AtKey(5 * (i + 1));
    EXPECT_TRUE(MenuAt(back, 11, 29));
    EXPECT_EQ(DumpAttrs(back, 12, 31, 12, 31), "4E");
  }
  EXPECT_TRUE(film.Showed(12, 21, "Do you really want to QUIT? <Y>es <N>o"));
  EXPECT_TRUE(TheConsole().cursorShown());
  EXPECT_EQ(Dump(film.frames.back(), 11, 29, 11, 53), std::string(25, ' '));  // cleared
}

TEST_F(MainMenuTest, EscInTheSetUpComesBackToTheMenu) {
  keys.Press(kEnter).Press(kEsc);  // into the set-up and straight out
  keys.Press(kEnter).Type("2").Press(kEnter).Press(kEsc).Press(kEsc);  // out again from a name
  QuitKeys();
  EndsWithQuit([] { MainMenuStep(11, 29); });
  EXPECT_TRUE(Film::Shows(film.AtKey(1), 10, 26, " ZORP!  Vital Statistics "));
  EXPECT_TRUE(MenuAt(film.AtKey(2), 11, 29));
  EXPECT_TRUE(MenuAt(film.AtKey(7), 11, 29));
}

TEST_F(MainMenuTest, ACompletedSetUpEndsTheStep) {
  keys.Press(kEnter);
  keys.Type("1").Press(kEnter).Type("Al").Press(kEnter).Type("10").Press(kEnter);
  EXPECT_LEAVES_NO_TRACE(MainMenuStep(11, 29));
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(MainMenu.choice, 1);
}

}  // namespace
}  // namespace zorp::test
