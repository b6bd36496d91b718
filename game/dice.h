// The six dice in the band at the top of the play screen.
//
// A die never moves: it sits at one of six fixed locations, ONE to SIX, and
// the player names it by that number. Faces are the images captured from the
// play screen file, copied straight into the location's face area on page 0;
// a scored die shows the blank image inside its frame until the next fresh
// set. A throw tumbles every die in play for up to 60 frames, each paced by
// one short foreground note (or a rest of the same length with the sound
// off), and the dice stop one by one at random from frame 16 on.
#pragma once

#include "game/playscreen.h"

namespace zorp {

constexpr int kAllDice = 99;  // BlankDie: all six
constexpr int kMaxFrames = 60;
constexpr int kFirstStopFrame = 16;

// The one-note strings of a throw's frames.
constexpr const char* kThrowNote = "MFT254 o1 L10 G+";
constexpr const char* kThrowRest = "MFT254 o1 L10 N0";

void RollDice();
void RollOneDie(int location);
void ShowFace(int location, int face);
void BlankDie(int which);
void ResetDice();

}  // namespace zorp
