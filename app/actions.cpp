// The function keys' actions during a game, the context-help windows and
// the quit prompt.
//
// One table says what each key does and whether every hot key is off while
// it runs. Actions that open a window of their own (help keys, winning
// score, scoring rules, sound, Save/Quit, context help) switch them off, so
// a function key inside them is an ordinary key. The unassigned notices and
// the Modifications menu keep the keys on, so other windows can open over
// them.
#include "app/actions.h"

#include <string>
#include <vector>

#include "app/menus.h"
#include "game/playscreen.h"
#include "game/settings.h"
#include "game/state.h"
#include "input/keyboard.h"
#include "kit/box.h"
#include "kit/msgbox.h"
#include "platform/platform.h"

namespace zorp {

std::array<CellBuffer, 6> HelpImages = [] {
  std::array<CellBuffer, 6> images;
  for (CellBuffer& b : images) b.assign(kHelpImageBytes, 0);
  return images;
}();

namespace {

constexpr Colours kHelpColours{kWhite, kCyan};

void ShowHelpKeys() {
  PopupText({" F1  This help screen", " F2  Context Sensitive Help", " F3  View Winning Score",
             " F4  -- unused --", " F5  Scoring Rules", std::string(15, ' '), " F6  Toggle Sound",
             " F7  -- unused --", " F8  -- unused --", " F9  Modify Game Parameters",
             " F10 Save Game and/or Quit"},
            " ZORP! Help Keys ", " <any key> continues ", kHelpColours);
}

void ShowWinningScore() {
  PopupText({" ", " " + std::to_string(G.winningScore) + " POINTS ", " "}, " Winning Score ",
            " <any key> ", kHelpColours);
}

void ShowScoringRules() {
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
            " ZORP! Scoring Rules ", " press <any key> to continue ", kHelpColours);
}

void ToggleSound() {
  ProgramSettings().sound = !ProgramSettings().sound;
  MessageBox(MessageKind::kNotice, ProgramSettings().sound ? "SOUND is now ON!" : "SOUND is now OFF!");
}

void ContextHelp() { HelpWindow(ProgramSettings().helpNumber); }
void SaveOrQuit() { RunMenu(SaveQuitMenu, 12, 28); }
void Modifications() { RunMenu(ModificationsMenu, 12, 26); }

template <int kKey>
void Unassigned() {
  MessageBox(MessageKind::kNotice, "F" + std::to_string(kKey) + " -- unassigned");
}

struct HotKeyEntry {
  int key;  // F1..F10
  void (*action)();
  bool keysOff;  // every hot key off while the action runs
};
constexpr HotKeyEntry kHotKeys[] = {
    {1, ShowHelpKeys, true},
    {2, ContextHelp, false},  // the help window switches them off itself, after its range check
    {3, ShowWinningScore, true},
    {4, Unassigned<4>, false},
    {5, ShowScoringRules, true},
    {6, ToggleSound, true},
    {7, Unassigned<7>, false},
    {8, Unassigned<8>, false},
    {9, Modifications, false},  // other windows may open over the menu and its dialogues
    {10, SaveOrQuit, true},
};

void Run(const HotKeyEntry& entry) {
  if (entry.keysOff) HotKeys(HotKeyState::kOff);
  entry.action();
  if (entry.keysOff) HotKeys(HotKeyState::kOn);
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
  for (const HotKeyEntry& entry : kHotKeys) BindHotKey(entry.key, [&entry] { Run(entry); });
}

// Help images can only be written into page 0: page 0 is kept aside, the
// visible picture copied onto it, the image laid over it and page 0 shown;
// afterwards the pages and page 0 are put back.
void HelpWindow(int n) {
  if (n < 0 || n > 5) {
    MessageBox(MessageKind::kError, "HelpWindow - message number out of range");
    return;
  }
  HotKeys(HotKeyState::kOff);
  const int written = TheConsole().written(), shown = TheConsole().shown();
  const SpareCopy spare;
  CopyPage(shown, 0);
  SetPages(0, shown);
  RestoreScreenRect(kHelpArea, HelpImages[n]);
  SetPages(0, 0);
  WaitAnyKey();
  SetPages(written, shown);
  spare.PutBack();
  HotKeys(HotKeyState::kOn);
}

void QuitPrompt() {
  const int answer = MessageBox(MessageKind::kPrompt, "Do you really want to QUIT? <Y>es <N>o");
  if (answer != 'Y' && answer != 'y') return;
  QuitNow();
}

void QuitNow() {
  SetTextMode();  // page 0 written and shown
  Locate(kUnchanged, kUnchanged, 1);
  Clear(true);
  PresentScreen();
  ExitProgram(0);
}

}  // namespace zorp
