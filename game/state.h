// The game as the screens show it: the value of the game in play (rules/
// game.h), as the dialogues draw and change it while a step runs, and the
// values that the hot keys and the game's windows share (the breakdown's
// tally, the sound switch, the context-help number). The turn machine
// (rules/machine.h) decides the game; the game's flow (game/game.h) copies
// its value in here at every step boundary.
#pragma once

#include <cstdint>
#include <string>

#include "rules/game.h"
#include "rules/scoring.h"

namespace zorp {

struct GameState : Game {
  TallyCounts tally{};  // the breakdown's combinations while it is shown

  // Program-wide values
  bool sound = false;           // start-up switches it on
  int16_t helpNumber = 0;       // context-help number 0..5
};

extern GameState G;

// Every field back to its program-start value (all zero).
void ResetGameState();

// A player is present when the name, leading spaces removed, is not empty.
bool PlayerPresent(int p);

// Name bytes with the trailing spaces removed (leading spaces kept).
std::string NameTrimRight(int p);
std::string NameTrimRight(const Game& g, int p);

// The rules on G, for the dialogues that show them.
bool HasScoringDie();
bool SavedDiceScore();  // into G.tally
void ClearTally();
int RollPoints();       // of G.tally
bool MustThrow(int p);

}  // namespace zorp
