// The turn program, solved from the top turn score down. Values are kept per
// turn score in rows of eight (dice 1..6), so an option's successor is one
// offset away; the rows past the solved levels hold the top values.
#include "computer/strategy_turn.h"

#include <algorithm>
#include <cmath>

namespace zorp::strategy {

namespace {

// Sum of chance * best successor over one block. The fixed option count
// unrolls the comparisons, and four partial sums let the profiles overlap.
template <int kCount>
[[gnu::always_inline]] inline double BestOf(const int32_t* off, const double* row) {
  double best = row[off[0]];
#pragma GCC unroll 8
  for (int k = 1; k < kCount; ++k) best = std::max(best, row[off[k]]);
  return best;
}

template <int kCount>
double BlockSum(const ProfileBlock& b, const double* row) {
  double sums[4] = {0, 0, 0, 0};
  const int32_t* off = b.offsets.data();
  const size_t n = b.chances.size();
  size_t i = 0;
  for (; i + 4 <= n; i += 4, off += 4 * kCount)
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) sums[j] += b.chances[i + j] * BestOf<kCount>(off + j * kCount, row);
  for (; i < n; ++i, off += kCount) sums[0] += b.chances[i] * BestOf<kCount>(off, row);
  return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// Blocks of more options (every option of a throw, weighed for the race).
double LongBlockSum(const ProfileBlock& b, const double* row) {
  double sum = 0;
  const int32_t* off = b.offsets.data();
  for (size_t i = 0; i < b.chances.size(); ++i, off += b.count) {
    double best = row[off[0]];
    for (int k = 1; k < b.count; ++k) best = std::max(best, row[off[k]]);
    sum += b.chances[i] * best;
  }
  return sum;
}

double BlockSum(const ProfileBlock& b, const double* row) {
  switch (b.count) {
    case 1: return BlockSum<1>(b, row);
    case 2: return BlockSum<2>(b, row);
    case 3: return BlockSum<3>(b, row);
    case 4: return BlockSum<4>(b, row);
    case 5: return BlockSum<5>(b, row);
    case 6: return BlockSum<6>(b, row);
    case 7: return BlockSum<7>(b, row);
    case 8: return BlockSum<8>(b, row);
    default: return LongBlockSum(b, row);
  }
}

}  // namespace

void TurnTable::Solve(const Odds& odds, TurnTerms terms) {
  odds_ = &odds;
  terms_ = std::move(terms);
  values_.assign((terms_.levels + kMaxGainUnits + 1) * kStride, 0.0);
  FillTop();
  for (int t = terms_.levels - 1; t >= 0; --t) {
    for (int n = 1; n <= 6; ++n) {
      double& v = values_[t * kStride + n];
      if (n < 6 && t >= terms_.bankFrom) {
        v = terms_.bank[t];
        continue;
      }
      v = ThrowFrom(n, t);
      if (MayBank(n, t)) v = std::max(v, terms_.bank[t]);
    }
  }
}

void TurnTable::FillTop() {
  for (int t = terms_.levels; t <= terms_.levels + kMaxGainUnits; ++t)
    for (int n = 1; n <= 6; ++n)
      values_[t * kStride + n] = terms_.top ? terms_.top(n, t) : BankValue(t);
}

double TurnTable::ThrowFrom(int dice, int t) const {
  const double zorp = t == 0 ? terms_.zorpFirst : terms_.zorpLater;
  const double* row = &values_[t * kStride];
  double sum = odds_->ZorpChance(dice) * zorp;
  const bool band = dice == 6 && t >= terms_.bankFrom;
  for (const ProfileBlock& b : band ? odds_->BandBlocks() : odds_->Blocks(dice, terms_.offers))
    sum += BlockSum(b, row);
  return sum;
}

double TurnTable::BankValue(int t) const {
  if (t < static_cast<int>(terms_.bank.size())) return terms_.bank[t];
  return terms_.bankPast ? terms_.bankPast(t) : terms_.bank.back();
}

double TurnTable::Value(int dice, int t) const {
  if (t <= terms_.levels + kMaxGainUnits) return Solved(dice, t);
  return terms_.top ? terms_.top(dice, t) : BankValue(t);
}

// Past the solved levels the top stands for the state, throw or not.
double TurnTable::ThrowValue(int dice, int t) const {
  return t < terms_.levels ? ThrowFrom(dice, t) : Value(dice, t);
}

bool TurnTable::Banks(int dice, int t) const {
  return MayBank(dice, t) && BankValue(t) >= ThrowValue(dice, t);
}

int TurnTable::BestOption(const Profile& p, int t) const {
  int best = -1;
  double bestValue = 0;
  const auto options = odds_->OptionsOf(p, terms_.offers);
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    const double v = Value(options[i].left, t + options[i].gain);
    if (best < 0 || v > bestValue) best = i, bestValue = v;
  }
  return best;
}

// The chain of throws that keep all six dice, from one level of the band to
// the top, has a total gain of at least the band's width. With phi(l) the sum
// of chance * exp(l * gain) over the six-dice throws that can be kept whole,
// the chance of any such chain is at most phi / (1 - phi) * exp(-l * width)
// for every l with phi(l) < 1 (a Chernoff bound). The band is that width
// plus one scoring, the most a state below the band can jump into it.
int BandFor(const Odds& odds, double tolerance) {
  std::vector<int> gains;
  std::vector<double> chances;
  for (const Profile& p : odds.Profiles(6))
    for (const Option& o : odds.OptionsOf(p))
      if (o.kept == 6) gains.push_back(o.gain), chances.push_back(p.chance);
  int best = 1 << 20;
  for (double l = 0.005; l < 1.0; l += 0.005) {
    double phi = 0;
    for (size_t i = 0; i < gains.size(); ++i) phi += chances[i] * std::exp(l * gains[i]);
    if (phi >= 1) break;
    const double width = std::log(phi / (1 - phi) / tolerance) / l;
    best = std::min(best, static_cast<int>(std::ceil(std::max(width, 0.0))));
  }
  return best + kMaxGainUnits;
}

}  // namespace zorp::strategy
