// The play screen, its captured pictures and its fields.
//
// Players 1-3 have their boxes down the left edge, 4-6 down the right, five
// rows apart from row 10. Fields are written through number patterns; the
// current player is marked only by the upper-case name in the
// current-player box.
#include "game/playscreen.h"

#include "game/numfmt.h"
#include "game/state.h"
#include "platform/files.h"

namespace zorp {

PlayImages Images;

int PlayerBoxRow(int p) { return 10 + 5 * ((p - 1) % 3); }
int PlayerBoxColumn(int p) { return p <= 3 ? 1 : 69; }

namespace {

// What the file shows, taken before the lower screen is cleared.
void CaptureFromFile() {
  SaveScreenRect(10, 1, 14, 12, Images.playerBox);
  SaveScreenRect(10, 15, 14, 66, Images.instructionBox);
  SaveScreenRect(16, 15, 23, 66, Images.currentBox);
  SaveScreenRect(17, 17, 20, 64, Images.currentInterior);
  int col = 7;
  for (int f = 1; f <= 6; ++f) {
    SaveScreenRect(4, col, 6, col + 6, Images.faces[f]);
    col += f == 3 ? 13 : 12;
  }
}

// Rows 9-24 become the text viewport, cleared to spaces on blue.
void ClearLowerScreen() {
  SetViewport(9, 24);
  SetColours(TheConsole().fg(), 1);
  Clear(false);
}

std::string UpperName(int p) {
  std::string name = G.players[p].name;
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

}  // namespace

void SetUpPlayScreen() {
  LoadScreenFile(kPlayScreenFile);  // a file that will not load leaves page 0 as it was
  CaptureFromFile();
  ClearLowerScreen();
  SaveScreenRect(10, 15, 14, 66, Images.blankInstruction);
  SaveScreenRect(20, 15, 22, 21, Images.blankDie);
  RestoreScreenRect(16, 15, 23, 66, Images.currentBox);
  DrawPlayerBoxes();
}

void DrawPlayerBoxes() {
  for (int p = 1; p <= G.numPlayers && p <= 6; ++p) {
    int row = PlayerBoxRow(p), col = PlayerBoxColumn(p);
    RestoreScreenRect(row, col, row + 4, col + 11, Images.playerBox);
  }
}

void ShowScoreboard() {
  for (int p = 1; p <= G.numPlayers && p <= 6; ++p) {
    int row = PlayerBoxRow(p), col = PlayerBoxColumn(p);
    SetColours(14, 1);
    PrintAt(row, col + 9, FormatNumber("#", G.players[p].number));
    SetColours(11, 1);
    PrintAt(row + 1, col + 2, G.players[p].name);
    SetColours(14, 1);
    PrintAt(row + 3, col + 3, FormatNumber("###,###", G.players[p].score));
  }
}

void ShowTurnStatus(int player) {
  SetColours(15, 5);
  PrintAt(22, 63, FormatNumber("#", G.diceRemaining));
  PrintAt(22, 36, FormatNumber("##,###", G.turnScore));
  SetColours(11, 4);
  PrintAt(16, 26, UpperName(player));
}

void ClearInstructionArea() {
  RestoreScreenRect(kInstructionTop, kInstructionLeft, kInstructionBottom, kInstructionRight,
                    Images.blankInstruction);
}

}  // namespace zorp
