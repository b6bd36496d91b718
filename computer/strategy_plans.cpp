// The single-turn plans, each one TurnTable with its own bank values.
//
// Playing for points, a player not on the board differs only below 1,000:
// his table solves those twenty turn scores and takes the rest from the
// table of a player on the board. Far past the six-dice band (a turn score
// no real turn reaches) a state is worth its turn score with one to five
// dice, and with six that less the ZORP! chance of the throw it must take.
#include "computer/strategy_plans.h"

#include <algorithm>
#include <cmath>

namespace zorp::strategy {

namespace {

constexpr double kPointsTolerance = 1e-9;  // points
constexpr double kChanceTolerance = 1e-12;
constexpr int kLastTurnReach = 1200;       // 60,000 points missing
constexpr int kReachStep = 1000;           // the shift beyond the reach

int ProvenBankFrom(const Odds& odds) {
  double worst = 0;
  for (int n = 1; n <= 6; ++n) worst = std::max(worst, odds.MeanBestPoints(n) / odds.ZorpChance(n));
  return static_cast<int>(std::ceil(worst / kUnit));
}

TurnTerms OnBoardTerms(const Odds& odds, int bankFrom) {
  TurnTerms terms;
  const double scale = 4.0 * kUnit * bankFrom;  // the top's worst error is below its turn score
  terms.levels = bankFrom + BandFor(odds, kPointsTolerance / scale);
  terms.bankFrom = bankFrom;
  terms.zorpFirst = -kFirstRollZorp;
  for (int t = 0; t <= terms.levels + kMaxGainUnits; ++t) terms.bank.push_back(1.0 * t * kUnit);
  terms.bankPast = [](int t) { return 1.0 * t * kUnit; };
  const double keep = 1 - odds.ZorpChance(6);
  terms.top = [keep](int dice, int t) { return (dice < 6 ? 1.0 : keep) * t * kUnit; };
  return terms;
}

TurnTerms OffBoardTerms(const TurnTable& on) {
  TurnTerms terms;
  terms.levels = kMustThrowUnits;
  terms.bankFrom = kMustThrowUnits;
  terms.mustBelow = kMustThrowUnits;
  terms.zorpFirst = -kFirstRollZorp;
  for (int t = 0; t <= terms.levels + kMaxGainUnits; ++t) terms.bank.push_back(1.0 * t * kUnit);
  terms.bankPast = [](int t) { return 1.0 * t * kUnit; };
  terms.top = [&on](int dice, int t) { return on.Value(dice, t); };
  return terms;
}

TurnTerms LastTurnTerms(const Odds& odds, int reach) {
  TurnTerms terms;
  terms.levels = reach + BandFor(odds, kChanceTolerance);
  terms.bankFrom = reach;
  for (int s = 0; s <= terms.levels + kMaxGainUnits; ++s) terms.bank.push_back(s >= reach ? 1.0 : 0.0);
  terms.bankPast = [](int) { return 1.0; };
  return terms;
}

}  // namespace

PointsPlan::PointsPlan(const Odds& odds) : bankFrom_(ProvenBankFrom(odds)) {
  on_.Solve(odds, OnBoardTerms(odds, bankFrom_));
  off_.Solve(odds, OffBoardTerms(on_));
}

double PointsPlan::Value(bool onBoard, int dice, int t) const { return Table(onBoard).Value(dice, t); }

double PointsPlan::ThrowValue(bool onBoard, int dice, int t) const {
  return Table(onBoard).ThrowValue(dice, t);
}

bool PointsPlan::Banks(bool onBoard, int dice, int t) const { return Table(onBoard).Banks(dice, t); }

LastTurnPlan::LastTurnPlan(const Odds& odds) : reach_(kLastTurnReach) {
  table_.Solve(odds, LastTurnTerms(odds, reach_));
}

int LastTurnPlan::Missing(bool onBoard, int t, int need) const {
  return (onBoard ? need : std::max(need, kMustThrowUnits)) - t;
}

double LastTurnPlan::ChanceMissing(int dice, int missing) const {
  if (missing > reach_) return 0.0;  // below 1e-27
  return table_.Value(dice, reach_ - missing);
}

double LastTurnPlan::Chance(bool onBoard, int dice, int t, int need) const {
  if (need <= 0) {
    const bool firstThrow = dice == 6 && t == 0;
    const bool zorpLoses = need > -kFirstRollZorp / kUnit;
    return firstThrow && zorpLoses ? 1 - TheOdds().ZorpChance(6) : 1.0;
  }
  return ChanceMissing(dice, Missing(onBoard, t, need));
}

// Far beyond the reach every chance is tiny but their order is what it is
// a thousand units nearer: the table's values shrink geometrically there.
int LastTurnPlan::BestOption(bool onBoard, const Profile& p, int t, int need) const {
  const PointsPlan& points = ThePointsPlan();
  int missing = Missing(onBoard, t, need);
  if (missing > reach_) missing -= kReachStep * ((missing - reach_ + kReachStep - 1) / kReachStep);
  const auto options = TheOdds().OptionsOf(p);
  int best = -1;
  double bestChance = 0, bestPoints = 0;
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    const Option& o = options[i];
    const double chance = need <= 0 ? 1.0 : ChanceMissing(o.left, missing - o.gain);
    const double pts = points.Value(onBoard, o.left, t + o.gain);
    if (best < 0 || chance > bestChance || (chance == bestChance && pts > bestPoints))
      best = i, bestChance = chance, bestPoints = pts;
  }
  return best;
}

bool LastTurnPlan::Banks(bool onBoard, int dice, int t, int need) const {
  const bool may = MayStop(onBoard, t * kUnit, dice);
  return may && t >= need;
}

const PointsPlan& ThePointsPlan() {
  static const PointsPlan plan(TheOdds());
  return plan;
}

const LastTurnPlan& TheLastTurnPlan() {
  static const LastTurnPlan plan(TheOdds());
  return plan;
}

}  // namespace zorp::strategy
