// Cost of the scoring checks: SavedDiceScore on typical marked sets (each
// call on a tally cleared, as the breakdown's is after a success),
// over every set of one to six dice in turn, and HasScoringDie on a throw.
#include <benchmark/benchmark.h>

#include <vector>

#include "rules/scoring.h"
#include "rules/game.h"

namespace {

// The dice of `faces` in play and marked, the rest out of play.
zorp::Game Lay(const std::vector<int>& faces) {
  zorp::Game g;
  for (int i = 1; i <= 6; ++i) {
    const bool used = i <= static_cast<int>(faces.size());
    g.inPlay[i] = used;
    g.saved[i] = used;
    g.face[i] = static_cast<int16_t>(used ? faces[i - 1] : 0);
  }
  return g;
}

// The marked sets, by name.
const std::vector<std::vector<int>> kSets = {
    {1},                 // a single ONE
    {2, 2, 2, 1, 5},     // triple with singles
    {1, 2, 3, 4, 5, 6},  // large straight
    {2, 2, 2, 2, 3, 3},  // four and a pair as three pairs
    {6, 6, 6, 6, 6, 2},  // not scorable
};

void BM_SavedDiceScore(benchmark::State& state) {
  const zorp::Game g = Lay(kSets[state.range(0)]);
  zorp::TallyCounts tally{};
  for (auto _ : state) {
    tally.fill(0);
    benchmark::DoNotOptimize(zorp::SavedDiceScore(g, tally));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SavedDiceScore)->DenseRange(0, static_cast<int>(kSets.size()) - 1);

// Every multiset of one to six faces, laid out once; the loop swaps each in.
struct Layout {
  std::array<bool, 7> inPlay{};
  std::array<int16_t, 7> face{};
};

std::vector<Layout> AllSets() {
  std::vector<Layout> out;
  for (int n = 1; n <= 6; ++n) {
    std::vector<int> d(n, 1);
    for (;;) {
      Layout l;
      for (int i = 0; i < n; ++i) {
        l.inPlay[i + 1] = true;
        l.face[i + 1] = static_cast<int16_t>(d[i]);
      }
      out.push_back(l);
      int i = n - 1;
      while (i >= 0 && d[i] == 6) --i;
      if (i < 0) break;
      ++d[i];
      for (int j = i + 1; j < n; ++j) d[j] = d[i];
    }
  }
  return out;
}

void BM_SavedDiceScoreEverySet(benchmark::State& state) {
  const auto sets = AllSets();
  zorp::Game g;
  g.saved.fill(true);
  zorp::TallyCounts tally{};
  size_t next = 0;
  for (auto _ : state) {
    g.inPlay = sets[next].inPlay;
    g.face = sets[next].face;
    next = next + 1 == sets.size() ? 0 : next + 1;
    tally.fill(0);
    benchmark::DoNotOptimize(zorp::SavedDiceScore(g, tally));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SavedDiceScoreEverySet);

void BM_HasScoringDie(benchmark::State& state) {
  const zorp::Game g = Lay({2, 3, 4, 6, 6, 3});
  for (auto _ : state) {
    benchmark::DoNotOptimize(zorp::HasScoringDie(g));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HasScoringDie);

}  // namespace

BENCHMARK_MAIN();
