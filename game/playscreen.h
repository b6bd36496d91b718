// The play screen: PLAY.SCR turned into the screen of the current game, and
// its variable fields (player boxes, current-player box) kept up to date.
//
// Set-up loads the file into page 0 and captures from it the pictures that
// other parts of the game copy back later: the player box, the instruction
// box, the current-player box and its interior, the six die faces, and,
// once rows 9-24 have been cleared to blue, the blank instruction area and
// the blank die. The captures are replaced by every set-up and live for the
// whole run; every copy back goes to page 0.
#pragma once

#include <array>

#include "console/rect.h"
#include "console/screen.h"
#include "input/clickmap.h"
#include "rules/game.h"

namespace zorp {

// ---- The play screen's rectangles --------------------------------------
// The top bar, which names the help key.
constexpr Rect kTopBar{1, 1, 1, 80};
// The instruction box: throw prompt, ZORP! box, the selection's instructions.
constexpr Rect kInstructionBox{10, 15, 14, 66};
// The current player's box, and inside it the breakdown and the dice setting.
constexpr Rect kCurrentBox{16, 15, 23, 66};
constexpr Rect kCurrentInterior{17, 17, 20, 64};
// Player 1's box; the others stand five rows apart, 4-6 on the right edge.
constexpr Rect kFirstPlayerBox{10, 1, 14, 12};
// Where the context-help images (56 x 9 cells) are laid.
constexpr Rect kHelpArea{10, 13, 18, 68};
// A blank die's seven columns, taken from the cleared lower screen.
constexpr Rect kBlankDieSource{20, 15, 22, 21};
// The dice band: first column of location i's face area (rows 4-6, seven
// columns), and of its frame and SAVED marker on row 9.
constexpr int kFaceColumn[7] = {0, 7, 19, 31, 44, 56, 68};
constexpr int kFrameColumn[7] = {0, 6, 18, 30, 43, 55, 67};
constexpr int kMarkerRow = 9;

constexpr Rect FaceArea(int location) {
  return {4, kFaceColumn[location], 6, kFaceColumn[location] + 6};
}
constexpr Rect PlayerBox(int p) {
  return kFirstPlayerBox.Moved(5 * ((p - 1) % 3), p <= 3 ? 0 : 68);
}

struct PlayImages {
  CellBuffer playerBox = RectBuffer(kFirstPlayerBox);
  CellBuffer instructionBox = RectBuffer(kInstructionBox);
  CellBuffer currentBox = RectBuffer(kCurrentBox);
  CellBuffer currentInterior = RectBuffer(kCurrentInterior);
  std::array<CellBuffer, 7> faces = [] {  // 1..6
    std::array<CellBuffer, 7> f;
    for (CellBuffer& b : f) b = RectBuffer(FaceArea(1));
    return f;
  }();
  CellBuffer blankInstruction = RectBuffer(kInstructionBox);
  CellBuffer blankDie = RectBuffer(kBlankDieSource);
};
extern PlayImages Images;

// Screen-file name of the play screen, looked up in the current directory.
constexpr const char* kPlayScreenFile = "play.scr";

// The play screen of game g, its players' boxes empty.
void SetUpPlayScreen(const Game& g);
// The players' boxes, names and scores, and the current player's status
// (dice remaining, turn score, name), of the game they are given.
void DrawPlayerBoxes(const Game& g);
void ShowScoreboard(const Game& g);
void ShowTurnStatus(const Game& g, int player, int diceRemaining);

// Copies the blank instruction area back over the instruction box.
void ClearInstructionArea();

// The keys the top bar names (F1), clicked as those keys while the value
// lives, on the page being drawn: for every key the game reads in play.
ClickAreas PlayScreenKeys();

}  // namespace zorp
