// Start-up and the main loop: the start-up notice once, the Main Menu until
// a game is set up, the game with the hot keys on, the winner, and round
// again. The program ends only through the quit prompt or the page error.
//
// Failures of platform operations (a screen file that will not open, a page
// number refused) are reported by return values that the steps here ignore:
// the step after the failing one always runs.
#include "app/startup.h"

#include "app/unpack.h"
#include "game/game.h"
#include "game/state.h"
#include "input/keyboard.h"
#include "console/screen.h"
#include "setup/setup.h"
#include "app/actions.h"
#include "kit/menu.h"
#include "kit/msgbox.h"
#include "platform/files.h"

namespace zorp {

bool PromoPending = true;

void StartUp() {
  PromoPending = true;
  DefineMenus();
  G.sound = kTrue;
  G.helpNumber = 0;
  BindGameHotKeys();
  Locate(kUnchanged, kUnchanged, 0);
  SetTextMode();
  UnpackScreenFiles();
}

void LoadOldGame() { MessageBox("Load an old game -- not yet available"); }

// Shows a screen file on page 0 while the old picture stays up on page 1.
static void ShowBaseScreen(const char* file) {
  CopyPage(0, 1);
  SetPages(0, 1);
  LoadScreenFile(file);
  SetPages(kUnchanged, 0);
}

void MainMenuStep(int row, int col) {
  for (;;) {
    PullDownMenu(MainMenu.record, MainMenu.items, MainMenu.title, MenuFooter, row, col);
    switch (MainMenu.record.choice) {
      case 1:
        if (NewGameSetup()) return;
        break;
      case 2:
        LoadOldGame();
        break;
      case 3:
        ShowBaseScreen("overView.scr");
        WaitAnyKey();
        break;
      case 4:
      case -1:
        QuitPrompt();
        break;
      default:
        break;
    }
  }
}

void MainLoopPass() {
  int row = 11, col = 29;
  if (PromoPending) {
    ShowBaseScreen("promo.scr");
    PromoPending = false;
    row = 15;
    col = 42;
    WaitAnyKey();
  } else {
    HotKeys(0);
  }
  MainMenuStep(row, col);
  HotKeys(-1);
  PlayGame();
  EndOfGame();
}

void MainLoop() {
  for (;;) MainLoopPass();
}

}  // namespace zorp
