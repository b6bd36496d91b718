// The game's standing rules (rules/invariants.h), checked around every key
// on the game in play. The game reads its keys through GameKey, which asserts
// them before and after every key when it is built with the checks on
// (ZORP_CHECK_INVARIANTS, on in every test build, whatever NDEBUG says). Each read says what
// it asks for and whose hand answers it (game/hand.h).
#pragma once

#include <string>

#include "game/hand.h"

namespace zorp {

// "" while every rule holds in the game in play (or outside a game),
// otherwise which one is broken and how.
std::string InvariantViolation();

// A key read by `hand` with the invariants asserted around it in checked builds.
int GameKey(KeyAsk ask, Hand hand = Hand::Person());
void GameAnyKey(Hand hand = Hand::Person());

}  // namespace zorp
