// The six dice in the band at the top of the play screen.
//
// A die never moves: it sits at one of six fixed locations, ONE to SIX, and
// the player names it by that number. Faces are the images captured from the
// play screen file, copied straight into the location's face area on page 0;
// a scored die shows the blank image inside its frame until the next fresh
// set. A throw shows the tumble the turn machine drew (rules/machine.h),
// each frame paced by one short foreground note (or a rest of the same
// length with the sound off).
#pragma once

#include <vector>

#include "game/playscreen.h"
#include "rules/machine.h"

namespace zorp {

constexpr int kAllDice = 99;  // BlankDie: all six

// The one-note strings of a throw's frames.
constexpr const char* kThrowNote = "MFT254 o1 L10 G+";
constexpr const char* kThrowRest = "MFT254 o1 L10 N0";

// The frames of a tumble, each die drawn with its face of the frame.
void AnimateTumble(const std::vector<Frame>& frames);
void ShowFace(int location, int face);
void BlankDie(int which);
// A fresh set drawn: faces 1 to 6 at locations ONE to SIX (the machine
// gives the game its fresh dice).
void ResetDice();

}  // namespace zorp
