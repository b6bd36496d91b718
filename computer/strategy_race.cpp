// The race table's turn program: bank values from the table below 10,000
// and from the other's last-turn chance above, and its proven top.
#include "computer/strategy_race.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zorp::strategy {

namespace {

int Clamp(int score) { return std::clamp(score, kRaceFloor, kRaceWinning - 1); }

// What six dice are worth far up, where every keep of one to five dice is
// banked: the throws that must keep all six come back to the same value.
// The throws that can keep fewer are summed by their best partial gain.
struct SixDiceTop {
  struct Partial {
    int gain;
    double chance;
  };
  std::vector<Partial> partials;  // by gain, each gain once
  double zorpChance = 0;
  double sixOnlyChance = 0;

  explicit SixDiceTop(const Odds& odds) {
    std::vector<double> chanceByGain(kMaxGainUnits + 1, 0.0);
    for (const Profile& p : odds.Profiles(6)) {
      int partial = -1;
      for (const Option& o : odds.OptionsOf(p))
        if (o.left < 6) partial = std::max<int>(partial, o.gain);
      if (p.numOptions == 0)
        zorpChance += p.chance;
      else if (partial < 0)
        sixOnlyChance += p.chance;
      else
        chanceByGain[partial] += p.chance;
    }
    for (int g = 1; g <= kMaxGainUnits; ++g)
      if (chanceByGain[g] > 0) partials.push_back({g, chanceByGain[g]});
  }

  template <typename Bank>
  double At(int t, double zorpValue, const Bank& bank) const {
    double sum = zorpChance * zorpValue;
    for (const Partial& p : partials) sum += p.chance * bank(t + p.gain);
    return sum / (1 - sixOnlyChance);
  }
};

}  // namespace

size_t RaceWins::IndexOf(int m, int a, int b) {
  return (static_cast<size_t>(m) * kRaceSpan + (Clamp(a) - kRaceFloor)) * kRaceSpan + (Clamp(b) - kRaceFloor);
}

double RaceWins::At(int m, int a, int b) const {
  const size_t i = IndexOf(m, a, b);
  return floats_ ? floats_[i] : doubles_[i];
}

double PassChance(const LastTurnPlan& last, int m, int mine, int theirs) {
  const int need = mine - theirs + (m == 0 ? 0 : 1);  // the later seat takes a tie
  return last.Chance(theirs > 0, 6, 0, need);
}

TurnTerms RaceTurnTerms(const RaceWins& wins, const LastTurnPlan& last, const Odds& odds, int m, int a, int b) {
  return RaceTurnTerms(wins, last, odds, m, a, b, wins.At(1 - m, b, a));
}

TurnTerms RaceTurnTerms(const RaceWins& wins, const LastTurnPlan& last, const Odds& odds, int m, int a, int b,
                      double theirs) {
  a = std::max(a, kRaceFloor);
  b = std::max(b, kRaceFloor);
  TurnTerms terms;
  terms.offers = Offers::kEvery;  // a chance to win may fall with more points (just over the top)
  terms.zorpLater = 1 - theirs;
  // At the floor a first-throw ZORP! leaves the score where it is.
  const int afterZorp = std::max(a - kFirstRollZorp / kUnit, kRaceFloor);
  terms.zorpFirst = afterZorp == a ? terms.zorpLater : 1 - wins.At(1 - m, b, afterZorp);
  terms.mustBelow = a <= 0 ? kMustThrowUnits : 0;
  // The smallest lead over the top at which banking is proven best (the
  // other's chance to pass falls as the lead grows).
  const double bound = odds.ZorpChance(6) * theirs;
  int lead = kRaceWinning - b, above = std::max(kRaceLeadCap, lead);
  while (lead < above) {
    const int mid = (lead + above) / 2;
    if (PassChance(last, m, b + mid, b) > bound)
      lead = mid + 1;
    else
      above = mid;
  }
  terms.bankFrom = std::max(kRaceWinning - a, b + lead - a);
  terms.levels = terms.bankFrom + kMaxGainUnits;
  const LastTurnPlan* plan = &last;
  auto bankAt = [wins, plan, m, a, b](int t) {
    return a + t < kRaceWinning ? 1 - wins.At(1 - m, b, a + t) : 1 - PassChance(*plan, m, a + t, b);
  };
  // The top's six-dice value looks one more scoring up: the bank values
  // are laid out that far, the vector the program reads is the front part.
  auto banks = std::make_shared<std::vector<double>>();
  for (int t = 0; t <= terms.levels + 2 * kMaxGainUnits; ++t) banks->push_back(bankAt(t));
  terms.bank.assign(banks->begin(), banks->begin() + terms.levels + kMaxGainUnits + 1);
  auto bank = [banks, bankAt](int t) { return t < static_cast<int>(banks->size()) ? (*banks)[t] : bankAt(t); };
  terms.bankPast = bank;
  static const SixDiceTop six(odds);
  const double zorp = terms.zorpLater;
  auto tops = std::make_shared<std::vector<double>>();  // six dice at levels .. levels + one scoring
  const double* laid = banks->data();
  for (int t = terms.levels; t <= terms.levels + kMaxGainUnits; ++t)
    tops->push_back(six.At(t, zorp, [laid](int u) { return laid[u]; }));
  const int levels = terms.levels;
  terms.top = [bank, tops, levels, zorp](int dice, int t) {
    if (dice < 6) return bank(t);
    const int i = t - levels;
    return i >= 0 && i < static_cast<int>(tops->size()) ? (*tops)[i] : six.At(t, zorp, bank);
  };
  return terms;
}

}  // namespace zorp::strategy
