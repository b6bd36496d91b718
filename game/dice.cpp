// Dice on the screen: faces, blanks, a fresh set, and the animated throw.
//
// A throw's outcome is simply the last face drawn for each die. The note
// string is chosen once at the start, so F6 during a throw counts from the
// next one.
#include "game/dice.h"

#include <array>
#include <cstdint>
#include <string>

#include "game/playscreen.h"
#include "game/state.h"
#include "sound/music.h"
#include "console/screen.h"
#include "game/settings.h"

namespace zorp {

namespace {

bool ValidLocation(int i) { return i >= 1 && i <= 6; }

}  // namespace

void ShowFace(int location, int face) {
  if (!ValidLocation(location) || face < 1 || face > 6) return;
  RestoreScreenRect(FaceArea(location), Images.faces[face]);
}

void BlankDie(int which) {
  if (which == kAllDice) {
    for (int i = 1; i <= 6; ++i) BlankDie(i);
    return;
  }
  if (!ValidLocation(which)) return;
  RestoreScreenRect(FaceArea(which), Images.blankDie);
}

void ResetDice() {
  G.diceRemaining = 6;
  for (int i = 1; i <= 6; ++i) RestoreScreenRect(FaceArea(i), Images.faces[i]);
  for (int i = 1; i <= 6; ++i) {
    G.inPlay[i] = true;
    G.saved[i] = false;
  }
}

void AnimateTumble(const std::vector<Frame>& frames) {
  const std::string note = ProgramSettings().sound ? kThrowNote : kThrowRest;
  for (const Frame& frame : frames) {
    PlayMusic(note);
    for (int i = 1; i <= 6; ++i)
      if (frame[i] != 0) {
        G.face[i] = frame[i];
        ShowFace(i, frame[i]);
      }
  }
}

}  // namespace zorp
