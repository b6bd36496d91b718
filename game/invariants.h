// The game's standing rules, checked after every step:
//   - dice remaining equals the number of dice in play and not saved;
//   - the scoring tally is all zero except while a scoring is shown;
//   - the turn score is never negative.
// The game reads its keys through GameKey, which in a debug build (NDEBUG
// not defined) asserts them before and after every key.
#pragma once

#include <string>

namespace zorp {

// "" while every rule holds, otherwise which one is broken and how.
std::string InvariantViolation();

// A key read (WaitKey) with the invariants asserted around it in debug builds.
int GameKey();
void GameAnyKey();

}  // namespace zorp
