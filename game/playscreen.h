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

#include "console/screen.h"

namespace zorp {

struct PlayImages {
  CellBuffer playerBox = RectBuffer(10, 1, 14, 12);
  CellBuffer instructionBox = RectBuffer(10, 15, 14, 66);
  CellBuffer currentBox = RectBuffer(16, 15, 23, 66);
  CellBuffer currentInterior = RectBuffer(17, 17, 20, 64);
  std::array<CellBuffer, 7> faces = [] {  // 1..6
    std::array<CellBuffer, 7> f;
    for (CellBuffer& b : f) b = RectBuffer(4, 1, 6, 7);
    return f;
  }();
  CellBuffer blankInstruction = RectBuffer(10, 15, 14, 66);
  CellBuffer blankDie = RectBuffer(20, 15, 22, 21);
};
extern PlayImages Images;

// Rectangles the captures come from and go back to.
constexpr int kInstructionTop = 10, kInstructionLeft = 15;
constexpr int kInstructionBottom = 14, kInstructionRight = 66;

// Screen-file name of the play screen, looked up in the current directory.
constexpr const char* kPlayScreenFile = "play.scr";

void SetUpPlayScreen();
void DrawPlayerBoxes();
void ShowScoreboard();
void ShowTurnStatus(int player);

// Copies the blank instruction area back over rows 10-14, columns 15-66.
void ClearInstructionArea();

// Top row and left column of player p's box (p = 1..6).
int PlayerBoxRow(int p);
int PlayerBoxColumn(int p);

}  // namespace zorp
