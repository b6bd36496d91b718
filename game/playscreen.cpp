// The play screen, its captured pictures and its fields.
//
// Players 1-3 have their boxes down the left edge, 4-6 down the right, five
// rows apart from row 10. Fields are written through number patterns; the
// current player is marked only by the upper-case name in the
// current-player box.
#include "game/playscreen.h"

#include "game/numfmt.h"
#include "platform/files.h"

namespace zorp {

PlayImages Images;

namespace {

constexpr Colours kBoxNumbers{kYellow, kBlue};  // player number and score
constexpr Colours kBoxName{kLightCyan, kBlue};
constexpr Colours kStatusNumbers{kWhite, kMagenta};
constexpr Colours kCurrentName{kLightCyan, kRed};

// What the file shows, taken before the lower screen is cleared.
void CaptureFromFile() {
  SaveScreenRect(kFirstPlayerBox, Images.playerBox);
  SaveScreenRect(kInstructionBox, Images.instructionBox);
  SaveScreenRect(kCurrentBox, Images.currentBox);
  SaveScreenRect(kCurrentInterior, Images.currentInterior);
  for (int f = 1; f <= 6; ++f) SaveScreenRect(FaceArea(f), Images.faces[f]);
}

// Rows 9-24 become the text viewport, cleared to spaces on blue.
void ClearLowerScreen() {
  SetViewport(9, 24);
  SetColours(TheConsole().fg(), kBlue);
  Clear(false);
}

std::string UpperName(const Game& g, int p) {
  std::string name = g.players[p].name;
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

}  // namespace

void SetUpPlayScreen(const Game& g) {
  LoadScreenFile(kPlayScreenFile);  // a file that will not load leaves page 0 as it was
  CaptureFromFile();
  ClearLowerScreen();
  SaveScreenRect(kInstructionBox, Images.blankInstruction);
  SaveScreenRect(kBlankDieSource, Images.blankDie);
  RestoreScreenRect(kCurrentBox, Images.currentBox);
  DrawPlayerBoxes(g);
}

void DrawPlayerBoxes(const Game& g) {
  for (int p = 1; p <= g.numPlayers && p <= 6; ++p)
    RestoreScreenRect(PlayerBox(p), Images.playerBox);
}

void ShowScoreboard(const Game& g) {
  for (int p = 1; p <= g.numPlayers && p <= 6; ++p) {
    const Rect box = PlayerBox(p);
    SetColours(kBoxNumbers);
    PrintAt(box.top, box.left + 9, FormatNumber("#", g.players[p].number));
    SetColours(kBoxName);
    PrintAt(box.top + 1, box.left + 2, g.players[p].name);
    SetColours(kBoxNumbers);
    PrintAt(box.top + 3, box.left + 3, FormatNumber("###,###", g.players[p].score));
  }
}

// The current-player box's fields: dice remaining and turn score on its
// row 22, the name on its top border.
void ShowTurnStatus(const Game& g, int player, int diceRemaining) {
  SetColours(kStatusNumbers);
  PrintAt(22, 63, FormatNumber("#", diceRemaining));
  PrintAt(22, 36, FormatNumber("##,###", g.turnScore));
  SetColours(kCurrentName);
  PrintAt(kCurrentBox.top, 26, UpperName(g, player));
}

ClickAreas PlayScreenKeys() { return KeyNamesOnPage(kTopBar); }

void ClearInstructionArea() { RestoreScreenRect(kInstructionBox, Images.blankInstruction); }

}  // namespace zorp
