// The computer's two single-turn plans.
//
// Playing for points: the turn that adds the most points to the game score
// on average. Banking at turn score t is worth t; a ZORP! is worth nothing,
// or -500 on the first throw. A player not on the board may not bank under
// 1,000 this turn. Above some turn score T banking is best whenever it is
// allowed: with n dice, a throw loses t with the ZORP! chance z(n) and adds
// at most E(n) on average (the throw's best points), so with K the most any
// state at or above T is worth over its turn score, a throw is worth at most
// -z(n) T + E(n) + (1 - z(n)) K over banking; when z(n) T >= E(n) for every
// n that makes K <= (1 - z(6)) K, so K = 0. T is the largest E(n) / z(n),
// computed from the odds (19,079 points, for six dice), rounded up.
//
// The last turn: the greatest chance of banking at least `need` more points,
// the points that put the player strictly ahead (or level, when a tie goes
// his way). Only the points still missing, need - t, matter, so one table
// over (dice, points missing) serves every need; a player not on the board
// simply needs at least 1,000. A need of nothing or less is already won after
// the first scoring; the first throw's ZORP! loses only a need above -500.
#pragma once

#include "rules/rules.h"
#include "computer/strategy_odds.h"
#include "computer/strategy_turn.h"

namespace zorp::strategy {

// The game's must-throw turn score (rules/rules.h) in units.
constexpr int kMustThrowUnits = kMustThrowBelow / kUnit;

class PointsPlan {
 public:
  explicit PointsPlan(const Odds& odds);
  // Expected points a whole turn adds to the game score.
  double TurnValue(bool onBoard) const { return Table(onBoard).Value(6, 0); }
  // Worth of the prompt's two choices and of a state, in points.
  double Value(bool onBoard, int dice, int t) const;
  double ThrowValue(bool onBoard, int dice, int t) const;
  bool Banks(bool onBoard, int dice, int t) const;
  const TurnTable& Table(bool onBoard) const { return onBoard ? on_ : off_; }
  // Turn score (units) from which banking with one to five dice is proven best.
  int BankFrom() const { return bankFrom_; }
  size_t Bytes() const { return on_.Bytes() + off_.Bytes(); }

 private:
  int bankFrom_;
  TurnTable on_, off_;
};

class LastTurnPlan {
 public:
  explicit LastTurnPlan(const Odds& odds);
  // Chance of banking at least `need` units in all, from the prompt with
  // `dice` dice and turn score t (units), for a player on the board or not.
  double Chance(bool onBoard, int dice, int t, int need) const;
  // Chance of the same when the prompt's answer is to throw.
  double ThrowChance(bool onBoard, int dice, int t, int need) const;
  // The option to take from a throw, and whether to bank at the prompt.
  int BestOption(bool onBoard, const Profile& p, int t, int need) const;
  bool Banks(bool onBoard, int dice, int t, int need) const;
  size_t Bytes() const { return table_.Bytes(); }

 private:
  int Missing(bool onBoard, int t, int need) const;
  double ChanceMissing(int dice, int missing) const;
  // Needs covered by the table (units); beyond it the play is that of a
  // need a whole number of thousands of units smaller.
  int reach_;
  TurnTable table_;  // turn score = reach - points missing
};

const PointsPlan& ThePointsPlan();
const LastTurnPlan& TheLastTurnPlan();

}  // namespace zorp::strategy
