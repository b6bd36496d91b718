// The game as the screens show it: the value of the game in play (rules/
// game.h) as the dialogues draw it while a step runs, and a tally for the
// saved-dice check outside a game. The turn machine (rules/machine.h)
// decides the game; the game's flow (game/game.h) copies its value in here
// at every step boundary. The program's own settings are apart
// (game/settings.h).
#pragma once

#include <cstdint>
#include <string>

#include "rules/game.h"
#include "rules/scoring.h"

namespace zorp {

struct GameState : Game {
  TallyCounts tally{};  // the combinations of the marks last checked
};

extern GameState G;

// Every field, and the program's settings, back to their program-start
// values (all zero).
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
