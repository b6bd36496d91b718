// Placeholders for the window kit until each piece is built; each is removed
// from here when its real file arrives.
#include <string>

#include "game/state.h"
#include "screen/keyboard.h"
#include "screen/platform.h"
#include "screen/screen.h"
#include "setup/setup.h"
#include "ui/actions.h"
#include "ui/box.h"
#include "ui/editline.h"
#include "ui/menu.h"
#include "ui/msgbox.h"
#include "ui/number.h"

namespace zorp {

void BindGameHotKeys() {}
void HotKeyAction(int) {}
void HelpWindow(int) {}
void QuitPrompt() {
  int16_t answer = 0;
  MessageBox("PRMPT:Do you really want to QUIT? <Y>es <N>o", answer);
  if (answer == 'Y' || answer == 'y') ExitProgram(0);
}
void NewGameSetup() { G.inputCancelled = kTrue; }
void ModifyGame(int) {}

}  // namespace zorp
