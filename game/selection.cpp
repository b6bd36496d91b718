// Marking dice SAVED, the check loop with its error box, and the
// dice-setting mode.
//
// Every change of a saved flag changes dice remaining with it; the
// "Dice remaining ->" field is not redrawn here, it catches up at the next
// turn status. The dialogue has no way back: it ends only by asking for a
// scoring.
#include "game/selection.h"

#include "game/dice.h"
#include "game/game.h"
#include "game/invariants.h"
#include "game/numfmt.h"
#include "game/playscreen.h"
#include "rules/rules.h"
#include "rules/scoring.h"
#include "game/state.h"
#include "input/clickmap.h"
#include "platform/keys.h"
#include "console/screen.h"
#include "game/settings.h"
#include "kit/box.h"
#include "kit/msgbox.h"

namespace zorp {

namespace {

// The dice setting's question, in a small box inside the current-player box.
constexpr Rect kDieQuestionBox{18, 20, 20, 28};
constexpr Colours kDieQuestion{kYellow, kMagenta};

void ShowMarker(int i) {
  SetColours(kWhite, kMagenta);
  PrintAt(kMarkerRow, kFrameColumn[i], kSavedMarker);
}

void ClearMarker(int i) {
  SetColours(TheConsole().fg(), kBlue);
  PrintAt(kMarkerRow, kFrameColumn[i], std::string(9, ' '));
}

void Mark(int i) {
  G.saved[i] = true;
  ShowMarker(i);
  --G.diceRemaining;
}

void Unmark(int i) {
  G.saved[i] = false;
  ClearMarker(i);
  ++G.diceRemaining;
}

// A location digit: toggles the die there if it is in play.
void Toggle(int i) {
  if (!G.inPlay[i]) return;
  if (G.saved[i])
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
      NoteFacesSet();
      return false;
    default:
      if (key >= '1' && key <= '6') Toggle(key - '0');
      return false;
  }
}

// Asks die i until a face 1-6 is chosen; false when Ctrl+Q ended the mode.
bool AskFace(int i) {
  for (;;) {
    SetColours(kDieQuestion);
    PrintAt(19, 22, FormatNumber("Die #?", i));
    int key = GameKey(KeyAsk::kDieFace);
    if (key == kCtrlQ) return false;
    int face = key == kEsc ? G.face[i] : key - '0';
    if (!IsFace(face)) continue;
    G.face[i] = static_cast<int16_t>(face);
    ShowFace(i, face);
    return true;
  }
}

// The selection's key; meanwhile a left press on a die (its frame, label
// and SAVED mark) acts as the die's location key.
int SelectionInput(Hand hand) {
  std::vector<ClickArea> dice;
  for (int i = 1; i <= 6; ++i)
    dice.push_back(ClickArea::ActingAs({3, kFrameColumn[i], kMarkerRow, kFrameColumn[i] + 8}, '0' + i));
  return GameKey(KeyAsk::kSelection, hand);
}

}  // namespace

void SaveAllDice() {
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i] && !G.saved[i]) Mark(i);
}

void ClearSavedDice() {
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i] && G.saved[i]) Unmark(i);
}

void SelectDice(Hand hand) {
  ProgramSettings().helpNumber = 3;
  RestoreScreenRect(kInstructionBox, Images.instructionBox);
  // The marks of a key that asks for the scoring go with the scoring.
  while (!SelectionKey(SelectionInput(hand))) NoteMarks();
  ClearInstructionArea();
  ProgramSettings().helpNumber = 0;
}

void SelectionLoop(Hand hand) {
  for (;;) {
    SelectDice(hand);
    if (AcceptMarks()) return;
    ProgramSettings().helpNumber = 4;
    MessageBox(MessageKind::kError, kNotScorable);
    ProgramSettings().helpNumber = 0;
    NoteMarks();
  }
}

void SetDice() {
  SetColours(kDieQuestion);
  DrawDoubleBox(kDieQuestionBox);
  bool going = true;
  while (going) {
    bool asked = false;  // with no die in play there is nothing to ask: leave
    for (int i = 1; i <= 6 && going; ++i)
      if (G.inPlay[i]) {
        asked = true;
        going = AskFace(i);
      }
    going = going && asked;
  }
  RestoreScreenRect(kCurrentInterior, Images.currentInterior);
}

}  // namespace zorp
