// One turn as a dynamic program over (dice to throw, turn score), the one
// engine behind every plan of the computer player.
//
// At the throw prompt a player with `dice` dice to throw and turn score t
// (in units of 50) may bank, when the rules let him, or throw. A throw is one
// of the profiles of its dice (strategy_odds.h): a ZORP! ends the turn, any
// other offers options, keeping k dice for g units, and the player takes the
// best. So
//
//   V(n, t) = max(bank(t) if he may bank, Throw(n, t))
//   Throw(n, t) = sum over profiles of chance * (ZORP! value, or the best
//                 option's V(left, t + gain))
//
// with six dice left after all six have scored. What a plan wants from the
// turn is all in its TurnTerms: the value of banking at each turn score
// (points, or a chance to win), the values of the two kinds of ZORP!, where
// the rules forbid a stop, and what the states past the solved turn scores
// are worth. A player must throw with six dice, and below the must-throw
// turn score (a player not on the board, under 1,000).
//
// Turn scores only grow, so the program is solved from the top down. The top
// needs care: turn scores are unbounded. A plan that knows banking is best
// with one to five dice from some turn score on (`bankFrom`) only solves the
// six-dice row above it, for a band of `levels - bankFrom` more turn scores;
// above `levels` every state is worth its bank value. That crude top reaches
// a state below it only through throws that keep all six dice again and
// again, whose chance shrinks geometrically (BandFor bounds it). By default
// the top is the bank value; a plan may give a better one.
#pragma once

#include <functional>
#include <vector>

#include "computer/strategy_odds.h"

namespace zorp::strategy {

class TurnTable;

struct TurnTerms {
  int levels = 0;       // turn scores 0 .. levels-1 are solved
  int bankFrom = 0;     // from here on the dice 1..5 rows take the bank value,
                        // which must not fall from here on
  int mustBelow = 0;    // below this turn score banking is not allowed
  double zorpFirst = 0;  // worth of a ZORP! on the turn's first throw
  double zorpLater = 0;  // worth of a ZORP! on any later throw
  // Worth of banking at turn score t, for t in 0 .. levels + kMaxGainUnits.
  std::vector<double> bank;
  // Worth of the states at and above `levels` (dice, turn score); unset:
  // the bank value, which must then be given for every turn score asked.
  std::function<double(int, int)> top;
  std::function<double(int)> bankPast;  // bank value past the vector
  // Which options the program weighs: the best per dice kept will do when
  // the values never fall as the turn score grows.
  Offers offers = Offers::kBest;
};

class TurnTable {
 public:
  void Solve(const Odds& odds, TurnTerms terms);

  // Worth of the state at the throw prompt; turn scores past the solved
  // ones are worth their bank value.
  double Value(int dice, int t) const;
  // Worth of throwing now, the prompt's other choice.
  double ThrowValue(int dice, int t) const;
  bool MayBank(int dice, int t) const { return dice < 6 && t >= terms_.mustBelow; }
  // The prompt's best choice is to bank (a tie banks).
  bool Banks(int dice, int t) const;
  double BankValue(int t) const;
  // Index into the profile's options of the best one at turn score t (a
  // tie keeps fewer dice, then fewer points), -1 for a ZORP!. The profile
  // is one of the view the program weighs.
  int BestOption(const Profile& p, int t) const;
  int Levels() const { return terms_.levels; }
  size_t Bytes() const { return (values_.size() + terms_.bank.size()) * sizeof(double); }

 private:
  static constexpr int kStride = kRowStride;  // values_[t * kStride + dice]
  double Solved(int dice, int t) const { return values_[t * kStride + dice]; }
  double ThrowFrom(int dice, int t) const;
  void FillTop();

  const Odds* odds_ = nullptr;
  TurnTerms terms_;
  std::vector<double> values_;
};

// Extra levels a six-dice band needs so that the crude top changes no value
// below it by more than `tolerance` times `scale` (the largest difference
// between a true value and its bank value up there).
int BandFor(const Odds& odds, double tolerance);

}  // namespace zorp::strategy
