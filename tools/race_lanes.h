// Four race turns solved side by side, for the race table's generator: the
// same turn program as computer/strategy_turn.h, over four lanes of one vector
// each. The lanes share their scores and so their rules (must-throw turn
// score, the options weighed); they differ in bank values, ZORP! values and
// top values, which come from the game's own RaceTurnTerms. Lanes whose own program is shorter
// are solved exactly over the longer common range.
#pragma once

#include <array>

#include "computer/strategy_odds.h"
#include "computer/strategy_turn.h"

namespace zorp::strategy {

constexpr int kLanes = 4;

// Each lane's V(6, 0): the chance to win at the start of the turn.
std::array<double, kLanes> SolveLanes(const Odds& odds, const std::array<TurnTerms, kLanes>& terms);

}  // namespace zorp::strategy
