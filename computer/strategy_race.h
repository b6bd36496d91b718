// Playing to win a two-player game to 10,000: the race table.
//
// W(m, a, b) is the chance that the player about to start a turn with game
// score a wins against the other's b, when both play to win. m is 0 when he
// sits before the other in the turn order (so a tie is the other's: the
// higher player number takes a tie), 1 when he sits after. His turn is a
// TurnTable whose bank values are chances to win:
//
//   banking at turn score t, a + t below 10,000:  1 - W(1 - m, b, a + t)
//   banking at or over 10,000:  1 - the other's chance to pass a + t in his
//                               one last turn (the last-turn plan)
//   a ZORP!:  1 - W(1 - m, b, a), on the first throw 1 - W(1 - m, b, a - 500)
//
// so the table is the fixed point of one turn program per state, found by
// value iteration before the game is built (tools/race_table.cpp) and
// compiled in; the game solves only the turn it is in.
//
// The top of the turn: over 10,000 with a lead whose chance to be passed is
// at most z(6) W(1 - m, b, a), banking beats any throw (a throw of n dice
// keeps the win at best with chance 1 - z(n) and a ZORP! leaves the other
// W(1 - m, b, a) to win, z(n) >= z(6)); only the six-dice row is solved
// past that, for a band of one greatest scoring, topped by the value six
// dice have when every partial keep is banked at the bank value.
//
// Scores below -2,000 (four first-throw ZORP!s before a player is on the
// board) are played as -2,000.
#pragma once

#include <cstddef>

#include "computer/strategy_odds.h"
#include "computer/strategy_plans.h"
#include "computer/strategy_turn.h"

namespace zorp::strategy {

constexpr int kRaceWinning = 200;  // units: 10,000 points
constexpr int kRaceFloor = -40;    // units: -2,000 points
constexpr int kRaceSpan = kRaceWinning - kRaceFloor;
constexpr size_t kRaceEntries = 2 * kRaceSpan * kRaceSpan;
constexpr int kRaceLeadCap = 400;  // units: a lead of 20,000 is never passed (chance < 1e-9)

// Chances to win, W(m, a, b), over a table of kRaceEntries.
class RaceWins {
 public:
  explicit RaceWins(const float* table) : floats_(table) {}
  explicit RaceWins(const double* table) : doubles_(table) {}
  static size_t IndexOf(int m, int a, int b);
  double At(int m, int a, int b) const;
  static bool Covers(int a, int b) { return a < kRaceWinning && b < kRaceWinning; }

 private:
  const float* floats_ = nullptr;
  const double* doubles_ = nullptr;
};

// The turn program of the player m with score a against b (units); the
// second form is given the other's chance after a ZORP!, W(1 - m, b, a).
TurnTerms RaceTurnTerms(const RaceWins& wins, const LastTurnPlan& last, const Odds& odds, int m, int a, int b);
TurnTerms RaceTurnTerms(const RaceWins& wins, const LastTurnPlan& last, const Odds& odds, int m, int a, int b,
                      double theirs);

// The other's chance to pass the mover's score `mine` (over the top) in his
// last turn, with his own score `theirs`.
double PassChance(const LastTurnPlan& last, int m, int mine, int theirs);

}  // namespace zorp::strategy
