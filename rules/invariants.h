// The standing facts of a game value, true at every step boundary and at
// every key the game reads: the dice remaining match the dice in play and
// not marked, a die in play shows a face 1 to 6, the turn score is never
// negative, the seats and the players named are within the game's, and each
// step holds what entering it made (a ZORP! box no scoring die, a prompt on
// a first throw no turn points and six fresh dice, a breakdown marks that
// score). The game asserts them around its keys, the loader refuses a save
// that breaks them, and the tests check them.
#pragma once

#include <string>

#include "rules/game.h"

namespace zorp {

// "" while every fact holds, otherwise which ones are broken and how.
std::string Invariants(const Game& g);

}  // namespace zorp
