// The function keys' actions during a game, the context-help windows and
// the quit prompt.
//
// Actions that open a window of their own (help keys, winning score,
// scoring rules, sound, Save/Quit, context help) switch every hot key off
// while they run, so a function key inside them is an ordinary key. The
// unassigned notices and the Modifications menu keep the keys on, so other
// windows can open over them.
#include "app/actions.h"

#include <string>
#include <vector>

#include "game/state.h"
#include "input/keyboard.h"
#include "platform/platform.h"
#include "console/screen.h"
#include "setup/setup.h"
#include "kit/box.h"
#include "kit/menu.h"
#include "kit/msgbox.h"

namespace zorp {

std::array<CellBuffer, 6> HelpImages = [] {
  std::array<CellBuffer, 6> images;
  for (CellBuffer& b : images) b.assign(kHelpImageBytes, 0);
  return images;
}();

namespace {

constexpr int kHelpFg = 15, kHelpBg = 3;

void ShowHelpKeys() {
  std::string title = " ZORP! Help Keys ", footer = " <any key> continues ";
  PopupText({" F1  This help screen", " F2  Context Sensitive Help", " F3  View Winning Score",
             " F4  -- unused --", " F5  Scoring Rules", std::string(15, ' '), " F6  Toggle Sound",
             " F7  -- unused --", " F8  -- unused --", " F9  Modify Game Parameters",
             " F10 Save Game and/or Quit"},
            title, footer, kHelpFg, kHelpBg);
}

void ShowWinningScore() {
  std::string title = " Winning Score ", footer = " <any key> ";
  PopupText({" ", " " + std::to_string(G.winningScore) + " POINTS ", " "}, title, footer, kHelpFg,
            kHelpBg);
}

void ShowScoringRules() {
  std::string title = " ZORP! Scoring Rules ", footer = " press <any key> to continue ";
  PopupText({"  Single FIVES (ea.) .................   50 pts ",
             "  Single ONES  (ea.) .................  100 pts ",
             "  PAIRS (3 pairs) ....................  500 pts ",
             "  SM. STRAIGHT (1-5 or 2-6) .......... 1000 pts ",
             "  LG. STRAIGHT (1-6) ................. 1500 pts ",
             "  3, 4, 5 or 6 OF A KIND ..... (examples below) ",
             "  --------------------------------------------- ",
             "  TWOS:  200 pts for 3, 4=400, 5=800 and 6=1600 ",
             "  SIXES: 600 pts for 3, 4=1200, 5=2400 & 6=4800 ",
             "  THREES, FOURS, FIVES: [same pattern as above] ",
             "  ONES:  1000 pts for 3, 4=2000, 5=4000, 6=8000 "},
            title, footer, kHelpFg, kHelpBg);
}

void ToggleSound() {
  if (G.sound == kTrue) {
    G.sound = kFalse;
    MessageBox("SOUND is now OFF!");
  } else {
    G.sound = kTrue;
    MessageBox("SOUND is now ON!");
  }
}

// The Save/Quit menu comes back after the not-available notice; quitting
// that is refused, or Esc, ends the action.
void SaveOrQuit() {
  for (;;) {
    PullDownMenu(SaveQuitMenu.record, SaveQuitMenu.items, SaveQuitMenu.title, MenuFooter, 12, 28);
    if (SaveQuitMenu.record.choice != 1) break;
    MessageBox("Save Game and Quit - not yet available.");
  }
  if (SaveQuitMenu.record.choice == 2) QuitPrompt();
}

void Modifications() {
  PullDownMenu(ModificationsMenu.record, ModificationsMenu.items, ModificationsMenu.title,
               MenuFooter, 12, 26);
  ModifyGame(ModificationsMenu.record.choice);
}

// The page 0 picture a help window covers, kept on the page above the
// visible one as the help window's rules have it; when no such page exists
// (seven windows stacked) it is kept in memory, so page 0 is never lost.
class SpareCopy {
 public:
  SpareCopy() : page_(TheConsole().shown() + 1) {
    if (page_ < kPages)
      CopyPage(0, page_);
    else
      kept_ = TheConsole().page(0);
  }
  void PutBack() const {
    if (page_ < kPages)
      CopyPage(page_, 0);
    else
      TheConsole().page(0) = kept_;
  }

 private:
  int page_;
  Page kept_;
};

}  // namespace

void BindGameHotKeys() {
  BindHotKey(1, [] { HotKeyAction(1); });
  BindHotKey(2, [] { HelpWindow(G.helpNumber); });
  BindHotKey(3, [] { HotKeyAction(3); });
  BindHotKey(4, [] { MessageBox("F4 -- unassigned"); });
  BindHotKey(5, [] { HotKeyAction(5); });
  BindHotKey(6, [] { HotKeyAction(6); });
  BindHotKey(7, [] { MessageBox("F7 -- unassigned"); });
  BindHotKey(8, [] { MessageBox("F8 -- unassigned"); });
  BindHotKey(9, [] { Modifications(); });
  BindHotKey(10, [] { HotKeyAction(10); });
}

void HotKeyAction(int n) {
  HotKeys(0);
  switch (n) {
    case 1: ShowHelpKeys(); break;
    case 3: ShowWinningScore(); break;
    case 5: ShowScoringRules(); break;
    case 6: ToggleSound(); break;
    case 10: SaveOrQuit(); break;
    default: break;
  }
  HotKeys(-1);
}

// Help images can only be written into page 0: page 0 is kept aside, the
// visible picture copied onto it, the image laid over it and page 0 shown;
// afterwards the pages and page 0 are put back.
void HelpWindow(int n) {
  if (n < 0 || n > 5) {
    MessageBox("ERROR: HelpWindow - message number out of range");
    return;
  }
  HotKeys(0);
  const int written = TheConsole().written(), shown = TheConsole().shown();
  const SpareCopy spare;
  CopyPage(shown, 0);
  SetPages(0, shown);
  RestoreScreenRect(10, 13, 18, 68, HelpImages[n]);
  SetPages(0, 0);
  WaitAnyKey();
  SetPages(written, shown);
  spare.PutBack();
  HotKeys(-1);
}

void QuitPrompt() {
  int16_t answer = 0;
  MessageBox("PRMPT:Do you really want to QUIT? <Y>es <N>o", answer);
  if (answer != 'Y' && answer != 'y') return;
  SetTextMode();  // page 0 written and shown
  Locate(kUnchanged, kUnchanged, 1);
  Clear(true);
  PresentScreen();
  ExitProgram(0);
}

}  // namespace zorp
