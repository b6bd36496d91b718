// The game's standing rules, checked after every step:
//   - dice remaining equals the number of dice in play and not saved;
//   - the scoring tally is all zero except while a scoring is shown;
//   - the turn score is never negative.
// The game reads its keys through GameKey, which in a debug build (NDEBUG
// not defined) asserts them before and after every key. Each read says what
// it asks for and whose hand answers it (game/hand.h).
#pragma once

#include <string>

#include "game/hand.h"

namespace zorp {

// "" while every rule holds, otherwise which one is broken and how.
std::string InvariantViolation();

// A key read by `hand` with the invariants asserted around it in debug builds.
int GameKey(KeyAsk ask, Hand hand = Hand::Person());
void GameAnyKey(Hand hand = Hand::Person());

}  // namespace zorp
