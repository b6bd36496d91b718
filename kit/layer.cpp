// The page layers, kept by the console itself: the written page is the top
// layer being drawn, the shown page the top layer on the screen.
#include "kit/layer.h"

#include "console/screen.h"
#include "input/keyboard.h"
#include "platform/platform.h"

namespace zorp {

namespace {

// No page left for a window: the message on the active page, then the end.
// The player gets a moment to read it before the terminal is given back,
// and the exit status says the program failed.
[[noreturn]] void OutOfPages() {
  const char* message = "ERROR: GameScreen - not enough video pages! ";
  Locate(9, 1);
  SetColours(15, 4);
  Print(message, true);
  SetPages(kUnchanged, TheConsole().written());
  WaitUntil(Sys().clock->Now() + 2.0);
  ExitProgram(1, message);
}

}  // namespace

void GameScreen(int action) {
  const int written = TheConsole().written(), shown = TheConsole().shown();
  if (action == 1) {
    if (written + 1 >= kPages) OutOfPages();
    CopyPage(shown, written + 1);
    SetPages(written + 1, shown);
  } else if (action == 2) {
    SetPages(written, shown + 1);
  } else if (action == 3) {
    SetPages(written - 1, shown - 1);
  } else {
    SetPages(written, shown);
  }
}

}  // namespace zorp
