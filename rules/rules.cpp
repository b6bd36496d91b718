// The rules of a turn and of the winning score, on a game value.
#include "rules/rules.h"

#include <algorithm>


namespace zorp {

int32_t AddScore(int32_t score, int64_t points) {
  int64_t sum = static_cast<int64_t>(score) + points;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool MustThrow(const Game& g, int p) {
  if (g.diceRemaining == 6) return true;
  return g.players[p].score <= 0 && g.turnScore < kMustThrowBelow;
}

bool MayBank(const Game& g) { return !MustThrow(g, g.currentPlayer); }

void ChargeFirstThrowZorp(Game& g, int p) {
  g.players[p].score = AddScore(g.players[p].score, -kFirstRollZorp);
}

void BankTurnScore(Game& g, int p) { g.players[p].score = AddScore(g.players[p].score, g.turnScore); }

bool PlayerPresent(const Game& g, int p) {
  return g.players[p].name.find_first_not_of(' ') != std::string::npos;
}

int Winner(const Game& g) {
  int winner = 1;
  for (int p = 1; p <= g.numPlayers && p <= 6; ++p)
    if (g.players[p].score >= g.players[winner].score) winner = p;
  return winner;
}

bool WinningThousandsInRange(int32_t thousands) {
  return thousands >= kLeastWinningThousands && thousands <= kMostWinningThousands;
}

}  // namespace zorp
