// The four-lane turn program. A cell is four doubles; on a machine with
// AVX2 the solver works on it whole, elsewhere in halves (the compiler makes
// both and the loader picks one; both give the same sums, as the operations
// and their order are the same).
#include "tools/race_lanes.h"

#include <algorithm>
#include <vector>

namespace zorp::strategy {

namespace {

// Four lanes in one vector. Vectors go by reference only: passed by value
// they would change the calling convention between the two builds of Solve.
typedef double Lanes __attribute__((vector_size(kLanes * sizeof(double))));

// A vector in a container (as a template argument it would lose its alignment).
struct alignas(sizeof(Lanes)) Cell {
  Lanes v;
};

[[gnu::always_inline]] inline void MaxInto(Cell& best, const Cell& x) { best.v = best.v > x.v ? best.v : x.v; }

[[gnu::always_inline]] inline void AddTimes(Cell& sum, double chance, const Cell& x) { sum.v += chance * x.v; }

struct Program {
  int levels = 0, bankFrom = 0, mustBelow = 0;
  Offers offers = Offers::kEvery;
  Cell zorpFirst{}, zorpLater{};
  std::vector<Cell> bank;    // levels + kMaxGainUnits + 1 turn scores
  std::vector<Cell> values;  // rows of kRowStride lanes
};

double BankOf(const TurnTerms& s, int t) {
  if (t < static_cast<int>(s.bank.size())) return s.bank[t];
  return s.bankPast ? s.bankPast(t) : s.bank.back();
}

Program Common(const std::array<TurnTerms, kLanes>& terms) {
  Program p;
  p.mustBelow = terms[0].mustBelow;
  p.offers = terms[0].offers;
  for (const TurnTerms& s : terms) p.levels = std::max(p.levels, s.levels), p.bankFrom = std::max(p.bankFrom, s.bankFrom);
  const int rows = p.levels + kMaxGainUnits + 1;
  p.bank.resize(rows);
  p.values.resize(rows * kRowStride);
  for (int i = 0; i < kLanes; ++i) {
    const TurnTerms& s = terms[i];
    p.zorpFirst.v[i] = s.zorpFirst;
    p.zorpLater.v[i] = s.zorpLater;
    for (int t = 0; t < rows; ++t) p.bank[t].v[i] = BankOf(s, t);
    // A race turn's top is the bank value but for six dice.
    for (int t = p.levels; t < rows; ++t)
      for (int n = 1; n <= 6; ++n)
        p.values[t * kRowStride + n].v[i] = n == 6 && s.top ? s.top(n, t) : BankOf(s, t);
  }
  return p;
}

template <int kCount>
[[gnu::always_inline]] inline void BlockSum(const ProfileBlock& b, const Cell* row, Cell& sum) {
  const int32_t* off = b.offsets.data();
  for (size_t i = 0; i < b.chances.size(); ++i, off += kCount) {
    Cell best = row[off[0]];
#pragma GCC unroll 8
    for (int k = 1; k < kCount; ++k) MaxInto(best, row[off[k]]);
    AddTimes(sum, b.chances[i], best);
  }
}

[[gnu::always_inline]] inline void LongBlockSum(const ProfileBlock& b, const Cell* row, Cell& sum) {
  const int32_t* off = b.offsets.data();
  for (size_t i = 0; i < b.chances.size(); ++i, off += b.count) {
    Cell best = row[off[0]];
    for (int k = 1; k < b.count; ++k) MaxInto(best, row[off[k]]);
    AddTimes(sum, b.chances[i], best);
  }
}

[[gnu::always_inline]] inline void AnyBlockSum(const ProfileBlock& b, const Cell* row, Cell& sum) {
  switch (b.count) {
    case 1: return BlockSum<1>(b, row, sum);
    case 2: return BlockSum<2>(b, row, sum);
    case 3: return BlockSum<3>(b, row, sum);
    case 4: return BlockSum<4>(b, row, sum);
    case 5: return BlockSum<5>(b, row, sum);
    case 6: return BlockSum<6>(b, row, sum);
    case 7: return BlockSum<7>(b, row, sum);
    case 8: return BlockSum<8>(b, row, sum);
    default: return LongBlockSum(b, row, sum);
  }
}

__attribute__((target_clones("avx2", "default"))) void Solve(const Odds& odds, Program& p) {
  for (int t = p.levels - 1; t >= 0; --t) {
    const Cell* row = &p.values[t * kRowStride];
    for (int n = 1; n <= 6; ++n) {
      Cell& v = p.values[t * kRowStride + n];
      if (n < 6 && t >= p.bankFrom) {
        v = p.bank[t];
        continue;
      }
      Cell sum{};
      AddTimes(sum, odds.ZorpChance(n), t == 0 ? p.zorpFirst : p.zorpLater);
      const bool band = n == 6 && t >= p.bankFrom;
      for (const ProfileBlock& b : band ? odds.BandBlocks() : odds.Blocks(n, p.offers)) AnyBlockSum(b, row, sum);
      if (n < 6 && t >= p.mustBelow) MaxInto(sum, p.bank[t]);
      v = sum;
    }
  }
}

}  // namespace

std::array<double, kLanes> SolveLanes(const Odds& odds, const std::array<TurnTerms, kLanes>& terms) {
  Program p = Common(terms);
  Solve(odds, p);
  std::array<double, kLanes> out;
  for (int i = 0; i < kLanes; ++i) out[i] = p.values[6].v[i];
  return out;
}

}  // namespace zorp::strategy
