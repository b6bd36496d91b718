// The records' counts (see counts.h).
#include "rules/counts.h"

#include <algorithm>
#include <cstdint>

namespace zorp {

// Updates the records from one machine step by comparing the scores before and after it.
void CountForRecords(const Game& before, const Action& action, Game& after, const Outcome& outcome) {
  if (outcome.turnBegun && after.currentPlayer >= 1 && after.currentPlayer <= 6) ++after.turns[after.currentPlayer];
  if (action.act == Act::kSetDice) after.diceSetByHand = true;
  for (int p = 1; p <= 6; ++p) {
    // Subtracted in 64 bits, as two int32 scores can differ by more than int32 holds.
    const int64_t rise = int64_t{after.players[p].score} - before.players[p].score;
    if (rise > after.bestTurn[p]) after.bestTurn[p] = static_cast<int32_t>(std::min<int64_t>(rise, INT32_MAX));
  }
}

}  // namespace zorp
