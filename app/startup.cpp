// Start-up and the main loop: the start-up notice once (its line on
// clicking only where the game has the mouse), the Main Menu until
// a game is set up, the game with the hot keys on, the winner, and round
// again. The program ends only through the quit prompt or the page error.
//
// Failures of platform operations (a screen file that will not open, a page
// number refused) are reported by return values that the steps here ignore:
// the step after the failing one always runs.
#include "app/startup.h"

#include <string>

#include "app/actions.h"
#include "app/keep.h"
#include "app/menus.h"
#include "app/unpack.h"
#include "console/screen.h"
#include "game/game.h"
#include "game/settings.h"
#include "input/keyboard.h"
#include "kit/msgbox.h"
#include "platform/files.h"
#include "setup/setup.h"

namespace zorp {

bool PromoPending = true;

namespace {

// Where the Main Menu stands: over the start-up notice, and later.
constexpr int kMenuOverNoticeRow = 15, kMenuOverNoticeCol = 42;
constexpr int kMenuRow = 11, kMenuCol = 29;

// The notice's line on clicking, blanked in its ground colours where the
// game plays without the mouse.
constexpr Rect kNoticeMouseLine{23, 43, 23, 78};
constexpr Colours kNoticeGround{kLightGrey, kBlue};

MouseUse g_mouse = MouseUse::kOn;

// Shows a screen file on page 0 while the old picture stays up on page 1.
void ShowBaseScreen(const char* file) {
  CopyPage(0, 1);
  SetPages(0, 1);
  LoadScreenFile(file);
  SetPages(kUnchanged, 0);
}

void ShowStartUpNotice() {
  ShowBaseScreen("promo.scr");
  if (g_mouse == MouseUse::kOn) return;
  SetColours(kNoticeGround);
  PrintAt(kNoticeMouseLine.top, kNoticeMouseLine.left, std::string(kNoticeMouseLine.Columns(), ' '));
}

}  // namespace

void StartUp(MouseUse mouse) {
  g_mouse = mouse;
  PromoPending = true;
  DefineMenus();
  ProgramSettings().sound = true;
  ProgramSettings().helpNumber = 0;
  BindGameHotKeys();
  Locate(kUnchanged, kUnchanged, 0);
  SetTextMode();
  UnpackScreenFiles();
}

void ShowOverview() {
  ShowBaseScreen("overView.scr");
  WaitAnyKey();
}

void MainMenuStep(int row, int col) { RunMenu(MainMenu, row, col); }

void MainLoopPass() {
  int row = kMenuRow, col = kMenuCol;
  if (PromoPending) {
    ShowStartUpNotice();
    PromoPending = false;
    row = kMenuOverNoticeRow;
    col = kMenuOverNoticeCol;
    WaitAnyKey();
  } else {
    HotKeys(HotKeyState::kOff);
  }
  GameChoice choice;  // a game loaded in the menu is this pass's
  MainMenuStep(row, col);
  HotKeys(HotKeyState::kOn);
  PlayChosenGame();
  EndOfGame();
  TellUnrecordedGame();
}

void MainLoop() {
  for (;;) MainLoopPass();
}

}  // namespace zorp
