// Marking dice SAVED, the check loop with its error box, and the
// dice-setting mode.
//
// The dialogue changes no game itself: each key's marks go to the turn
// machine, and the markers drawn are those of the value it returns, the
// dice remaining counted there; the game in play takes them after each key
// (game/game.h). The "Dice remaining ->" field
// is not redrawn here, it catches up at the next turn status. The dialogue
// has no way back: it ends only by asking for a scoring.
#include "game/selection.h"

#include <array>
#include <optional>

#include "game/dice.h"
#include "game/game.h"
#include "game/invariants.h"
#include "game/numfmt.h"
#include "game/playscreen.h"
#include "rules/machine.h"
#include "rules/rules.h"
#include "rules/scoring.h"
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

bool Marked(const Game& g, int i) { return g.inPlay[i] && g.saved[i]; }

// Every die in play marked, or none.
std::array<bool, 7> AllMarked(const Game& g, bool marked) {
  std::array<bool, 7> marks{};
  for (int i = 1; i <= 6; ++i) marks[i] = g.inPlay[i] && marked;
  return marks;
}

// The marks asked: the markers of the game the machine gives for them.
void AskMarks(Game& shown, const std::array<bool, 7>& marks) {
  const Game before = shown;
  shown = Advance(shown, SetMarks(marks)).game;
  for (int i = 1; i <= 6; ++i) {
    if (Marked(before, i) == Marked(shown, i)) continue;
    if (Marked(shown, i))
      ShowMarker(i);
    else
      ClearMarker(i);
  }
}

// A location digit: toggles the die there if it is in play.
void Toggle(Game& shown, int t) {
  if (!shown.inPlay[t]) return;
  std::array<bool, 7> marks = MarksInPlay(shown);
  marks[t] = !marks[t];
  AskMarks(shown, marks);
}

// Handles one key of the dialogue; true when it asks for the scoring.
bool SelectionKey(Game& shown, int key) {
  switch (key) {
    case 'S':
    case 's':
      return true;
    case kCtrlS:
      SaveAllDice(shown);
      return true;
    case kEsc:
      ClearSavedDice(shown);
      return false;
    case kInsert:
      shown = NoteFacesSet(shown, SetDice(shown));
      return false;
    default:
      if (key >= '1' && key <= '6') Toggle(shown, key - '0');
      return false;
  }
}

// Asks die i until a face 1-6 is chosen (Esc keeps the one it has); false
// when Ctrl+Q ended the mode.
bool AskFace(int i, int16_t& face) {
  for (;;) {
    SetColours(kDieQuestion);
    PrintAt(19, 22, FormatNumber("Die #?", i));
    int key = GameKey(KeyAsk::kDieFace);
    if (key == kCtrlQ) return false;
    int chosen = key == kEsc ? face : key - '0';
    if (!IsFace(chosen)) continue;
    face = static_cast<int16_t>(chosen);
    ShowFace(i, face);
    return true;
  }
}

// The selection's key; meanwhile a left press on a die (its frame, label
// and SAVED mark) acts as the die's location key, and one on a key the
// instructions name as that key.
int SelectionInput(Hand hand) {
  ClickAreas dice = KeyNamesOnPage(kInstructionBox);
  for (int i = 1; i <= 6; ++i)
    dice.push_back(ClickArea::ActingAs({3, kFrameColumn[i], kMarkerRow, kFrameColumn[i] + 8}, '0' + i));
  return GameKey(KeyAsk::kSelection, hand);
}

}  // namespace

std::array<bool, 7> MarksInPlay(const Game& g) {
  std::array<bool, 7> marks{};
  for (int i = 1; i <= 6; ++i) marks[i] = Marked(g, i);
  return marks;
}

void SaveAllDice(Game& shown) { AskMarks(shown, AllMarked(shown, true)); }

void ClearSavedDice(Game& shown) { AskMarks(shown, AllMarked(shown, false)); }

void SelectDice(Game& shown, Hand hand) {
  ProgramSettings().helpNumber = 3;
  RestoreScreenRect(kInstructionBox, Images.instructionBox);
  // The marks of a key that asks for the scoring go with the scoring.
  while (!SelectionKey(shown, SelectionInput(hand))) NoteMarks(shown);
  ClearInstructionArea();
  ProgramSettings().helpNumber = 0;
}

Game SelectionLoop(const Game& g, Hand hand) {
  Game shown = g;
  for (;;) {
    SelectDice(shown, hand);
    if (std::optional<Game> scored = AcceptMarks(shown)) return *scored;
    ProgramSettings().helpNumber = 4;
    MessageBox(MessageKind::kError, kNotScorable);
    ProgramSettings().helpNumber = 0;
    NoteMarks(shown);
  }
}

std::array<int16_t, 7> SetDice(const Game& g) {
  std::array<int16_t, 7> faces = g.face;
  SetColours(kDieQuestion);
  DrawDoubleBox(kDieQuestionBox);
  bool going = true;
  while (going) {
    bool asked = false;  // with no die in play there is nothing to ask: leave
    for (int i = 1; i <= 6 && going; ++i)
      if (g.inPlay[i]) {
        asked = true;
        going = AskFace(i, faces[i]);
      }
    going = going && asked;
  }
  RestoreScreenRect(kCurrentInterior, Images.currentInterior);
  return faces;
}

}  // namespace zorp
