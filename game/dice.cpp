// Dice on the screen: faces, blanks, a fresh set, and the animated throw.
//
// A throw's outcome is simply the last face drawn for each die: a die that
// stops in frame f keeps the face it got in frame f - 1. The note string is
// chosen once at the start, so F6 during a throw counts from the next one.
#include "game/dice.h"

#include <array>
#include <cstdint>
#include <string>

#include "game/playscreen.h"
#include "rules/random.h"
#include "game/state.h"
#include "sound/music.h"
#include "console/screen.h"

namespace zorp {

namespace {

bool ValidLocation(int i) { return i >= 1 && i <= 6; }

// True while some die in play is still tumbling.
bool AnyTumbling(const std::array<int16_t, 7>& rolling) {
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i] && rolling[i] < 0) return true;
  return false;
}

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

void RollOneDie(int location) {
  if (!ValidLocation(location)) return;
  G.face[location] = RandomRange(1, 6);
  ShowFace(location, G.face[location]);
}

void ResetDice() {
  G.diceRemaining = 6;
  for (int i = 1; i <= 6; ++i) RestoreScreenRect(FaceArea(i), Images.faces[i]);
  for (int i = 1; i <= 6; ++i) {
    G.inPlay[i] = true;
    G.saved[i] = false;
  }
}

void RollDice() {
  std::array<int16_t, 7> rolling{};
  for (int i = 1; i <= 6; ++i) rolling[i] = static_cast<int16_t>(-i);
  const std::string note = G.sound ? kThrowNote : kThrowRest;
  for (int frame = 1; frame <= kMaxFrames; ++frame) {
    if (frame >= kFirstStopFrame) {
      int stop = RandomRange(-12, 12);
      if (ValidLocation(stop)) rolling[stop] = 0;
      if (!AnyTumbling(rolling)) return;  // this frame neither sounds nor draws
    }
    PlayMusic(note);
    for (int i = 1; i <= 6; ++i)
      if (G.inPlay[i] && rolling[i] < 0) RollOneDie(i);
  }
}

}  // namespace zorp
