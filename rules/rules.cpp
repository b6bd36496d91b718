// The rules of a turn and of the winning score, on the shared game state.
#include "rules/rules.h"

#include <algorithm>

#include "rules/scoring.h"
#include "game/state.h"

namespace zorp {

namespace {

// Adds without leaving the 32-bit range.
int32_t AddScore(int32_t score, int64_t points) {
  int64_t sum = static_cast<int64_t>(score) + points;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

bool MustThrow(int p) {
  if (G.diceRemaining == 6) return true;
  return G.players[p].score <= 0 && G.turnScore < kMustThrowBelow;
}

void ChargeFirstThrowZorp(int p) {
  G.players[p].score = AddScore(G.players[p].score, -kFirstRollZorp);
}

int RollPoints() {
  int total = 0;
  for (int k = 1; k <= 13; ++k) total += TallyPoints(k, G.tally[k]);
  return total;
}

void BankTurnScore(int p) { G.players[p].score = AddScore(G.players[p].score, G.turnScore); }

bool WinningThousandsInRange(int32_t thousands) {
  return thousands >= kLeastWinningThousands && thousands <= kMostWinningThousands;
}

}  // namespace zorp
