// Marking dice SAVED, the check loop with its error box, and the
// dice-setting mode.
//
// Every change of a saved flag changes dice remaining with it; the
// "Dice remaining ->" field is not redrawn here, it catches up at the next
// turn status. The dialogue has no way back: it ends only by asking for a
// scoring.
#include "game/selection.h"

#include "game/dice.h"
#include "game/invariants.h"
#include "game/numfmt.h"
#include "game/playscreen.h"
#include "game/scoring.h"
#include "game/state.h"
#include "platform/keys.h"
#include "console/screen.h"
#include "kit/box.h"
#include "kit/msgbox.h"

namespace zorp {

namespace {

void ShowMarker(int i) {
  SetColours(15, 5);
  PrintAt(9, kFrameColumn[i], kSavedMarker);
}

void ClearMarker(int i) {
  SetColours(TheConsole().fg(), 1);
  PrintAt(9, kFrameColumn[i], std::string(9, ' '));
}

void Mark(int i) {
  G.saved[i] = kTrue;
  ShowMarker(i);
  --G.diceRemaining;
}

void Unmark(int i) {
  G.saved[i] = kFalse;
  ClearMarker(i);
  ++G.diceRemaining;
}

// A location digit: toggles the die there if it is in play.
void Toggle(int i) {
  if (G.inPlay[i] != kTrue) return;
  if (G.saved[i] == kTrue)
    Unmark(i);
  else
    Mark(i);
}

// Handles one key of the dialogue; true when it asks for the scoring.
bool SelectionKey(int key) {
  switch (key) {
    case 'S':
    case 's':
      return true;
    case kCtrlS:
      SaveAllDice();
      return true;
    case kEsc:
      ClearSavedDice();
      return false;
    case kInsert:
      SetDice();
      return false;
    default:
      if (key >= '1' && key <= '6') Toggle(key - '0');
      return false;
  }
}

// Asks die i until a face 1-6 is chosen; false when Ctrl+Q ended the mode.
bool AskFace(int i) {
  for (;;) {
    SetColours(14, 5);
    PrintAt(19, 22, FormatNumber("Die #?", i));
    int key = GameKey();
    if (key == kCtrlQ) return false;
    int face = key == kEsc ? G.face[i] : key - '0';
    if (face < 1 || face > 6) continue;
    G.face[i] = static_cast<int16_t>(face);
    ShowFace(i, face);
    return true;
  }
}

}  // namespace

void SaveAllDice() {
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i] == kTrue && G.saved[i] == kFalse) Mark(i);
}

void ClearSavedDice() {
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i] == kTrue && G.saved[i] == kTrue) Unmark(i);
}

void SelectDice() {
  G.helpNumber = 3;
  RestoreScreenRect(kInstructionTop, kInstructionLeft, kInstructionBottom, kInstructionRight,
                    Images.instructionBox);
  while (!SelectionKey(GameKey())) {
  }
  ClearInstructionArea();
  G.helpNumber = 0;
}

void SelectionLoop() {
  for (;;) {
    SelectDice();
    if (CheckSavedDice() == kFalse) return;
    G.helpNumber = 4;
    MessageBox(kNotScorable);
    G.helpNumber = 0;
  }
}

void SetDice() {
  SetColours(14, 5);
  DrawDoubleBox(18, 20, 20, 28);
  bool going = true;
  while (going) {
    bool asked = false;  // with no die in play there is nothing to ask: leave
    for (int i = 1; i <= 6 && going; ++i)
      if (G.inPlay[i] == kTrue) {
        asked = true;
        going = AskFace(i);
      }
    going = going && asked;
  }
  RestoreScreenRect(17, 17, 20, 64, Images.currentInterior);
}

}  // namespace zorp
