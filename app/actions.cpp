// The function keys' actions during a game, the context-help windows and
// the quit prompt.
//
// One table says what each key does and whether every hot key is off while
// it runs. Actions that open a window of their own (help keys, winning
// score, scoring rules, sound, records, Save/Quit, context help) switch
// them off, so a function key inside them is an ordinary key. The
// unassigned notices and the Modifications menu keep the keys on, so other
// windows can open over them.
#include "app/actions.h"

#include <string>
#include <utility>
#include <vector>

#include "app/menus.h"
#include "base/cp437.h"
#include "computer/coach.h"
#include "game/game.h"
#include "game/hand.h"
#include "game/playscreen.h"
#include "game/settings.h"
#include "input/keyboard.h"
#include "kit/box.h"
#include "kit/msgbox.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "saves/recordtable.h"

namespace zorp {

std::array<CellBuffer, 6> HelpImages = [] {
  std::array<CellBuffer, 6> images;
  for (CellBuffer& b : images) b.assign(kHelpImageBytes, 0);
  return images;
}();

namespace {

constexpr Colours kHelpColours{kWhite, kCyan};

// The help keys' list, a line per key (0 for the gap); a click on a line
// closes the list, and that line's key then runs as if pressed.
struct HelpKeyLine {
  const char* text;
  int key;
};
constexpr HelpKeyLine kHelpKeyLines[] = {
    {" F1  This help screen", 1},        {" F2  Context Sensitive Help", 2},
    {" F3  View Winning Score", 3},      {" F4  Coach", 4},
    {" F5  Scoring Rules", 5},           {"               ", 0},
    {" F6  Toggle Sound", 6},            {" F7  Records", 7},
    {" F8  -- unused --", 8},            {" F9  Modify Game Parameters", 9},
    {" F10 Save Game and/or Quit", 10},
};

int g_clickedHelpKey = 0;  // the function key (1..10) a click on the list asked for

void ShowHelpKeys() {
  std::vector<std::string> lines;
  std::vector<int> keys;
  for (const HelpKeyLine& line : kHelpKeyLines) {
    lines.emplace_back(line.text);
    keys.push_back(line.key ? FKey(line.key) : 0);
  }
  const int clicked = PopupLineKey(lines, keys, " ZORP! Help Keys ", " <any key> continues ", kHelpColours);
  g_clickedHelpKey = FKeyNumber(clicked);
}

// The winning score of the game in play (0 outside a game).
void ShowWinningScore() {
  const Game* g = GameInPlay();
  const int32_t points = g ? g->winningScore : 0;
  PopupText({" ", " " + std::to_string(points) + " POINTS ", " "}, " Winning Score ",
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

// The records window: as many names and last games as its eleven lines
// hold, each line within the screen's width.
constexpr size_t kRecordsLines = 11;
constexpr size_t kRecordsWidth = 72;

void ShowRecords() {
  const std::string path = RecordsPath();
  std::vector<std::string> lines;
  for (const std::string& line : RecordsWindowLines(ReadRecords(path), path, kRecordsLines, kRecordsWidth))
    lines.push_back(" " + Utf8ToCp437(line) + " ");
  PopupText(lines, " ZORP! Records ", " <any key> continues ", kHelpColours);
}

// The decision in play, as the dialogue waiting for it says: the throw
// prompt's and the selection's context help.
coach::Moment MomentOf(const Game& g) {
  if (g.step == Step::kPrompt && (ProgramSettings().helpNumber == 1 || ProgramSettings().helpNumber == 2)) return coach::Moment::kPrompt;
  if (g.step == Step::kSelection && ProgramSettings().helpNumber == 3) return coach::Moment::kSelection;
  return coach::Moment::kOther;
}

// The coach reads the game in play and changes nothing, the colours the
// dialogue under it draws in included; a person's marks are weighed with
// the keeps, the computer's half-set ones (its hand plays the turn) are not.
void ShowCoach() {
  const Game* g = GameInPlay();
  if (g == nullptr) return;
  const bool marks = !g->computersTurn;
  const Colours drawing{TheConsole().fg(), TheConsole().bg()};
  PopupText(coach::WindowLines(*g, MomentOf(*g), marks), " ZORP! Coach ", " <any key> continues ", kHelpColours);
  SetColours(drawing);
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
    {4, ShowCoach, true},
    {5, ShowScoringRules, true},
    {6, ToggleSound, true},
    {7, ShowRecords, true},
    {8, Unassigned<8>, false},
    {9, Modifications, false},  // other windows may open over the menu and its dialogues
    {10, SaveOrQuit, true},
};

void Run(const HotKeyEntry& entry) {
  if (entry.keysOff) HotKeys(HotKeyState::kOff);
  entry.action();
  if (entry.keysOff) HotKeys(HotKeyState::kOn);
  if (const int clicked = std::exchange(g_clickedHelpKey, 0)) PressHotKey(clicked);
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
