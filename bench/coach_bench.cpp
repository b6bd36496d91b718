// Cost of the coach: the window's lines at a throw prompt or a selection
// (at most 5 ms from the key, the first press of a program included, when
// the computer's tables are built), and the given-away cost a person's
// decision carries (at most 1 ms). Each is timed one by one over a few
// thousand situations of games played on the turn machine with random
// choices (two and three players, to 10,000 and 20,000), and reported as
// the median and the worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "computer/coach.h"
#include "rules/machine.h"
#include "rules/rules.h"
#include "rules/scoring.h"

namespace {

using namespace zorp;
using Clock = std::chrono::steady_clock;

constexpr int kSituations = 4000;

// A random scorable set of the dice in play (every die tried in turn).
std::array<bool, 7> RandomMarks(const Game& g, std::mt19937& rng) {
  for (;;) {
    Game marked = g;
    for (int i = 1; i <= 6; ++i) marked.saved[i] = g.inPlay[i] && rng() % 2 == 0;
    TallyCounts tally{};
    if (SavedDiceScore(marked, tally)) return marked.saved;
  }
}

// The prompts and selections (marks set) of random games, in play order.
std::vector<Game> Situations() {
  std::mt19937 rng(7);
  std::vector<Game> found;
  while (found.size() < kSituations) {
    const int players = 2 + static_cast<int>(rng() % 2);
    std::array<std::string, 7> names;
    names.fill(std::string(8, ' '));
    for (int p = 1; p <= players; ++p) names[p] = " PLAYER" + std::to_string(p);
    Game g = NewGame(names, players, rng() % 2 ? 10000 : 20000);
    for (int pass = 0; g.step != Step::kOver && found.size() < kSituations; ++pass) {
      if (g.step == Step::kNewPass) g = Advance(g, Seed("01-04-2027 10:00:0" + std::to_string(pass % 10) +
                                                        " " + std::to_string(rng()))).game;
      if (g.step == Step::kPrompt) {
        found.push_back(g);
        const bool bank = !MustThrow(g, g.currentPlayer) && g.turnScore >= 300 && rng() % 3 != 0;
        g = Advance(g, Do(bank ? Act::kBank : Act::kThrow)).game;
      } else if (g.step == Step::kSelection) {
        g = Advance(g, SetMarks(RandomMarks(g, rng))).game;
        found.push_back(g);
        g = Advance(g, Do(Act::kScore)).game;
      } else if (g.step != Step::kNewPass) {
        g = Advance(g, Do(Act::kClose)).game;
      }
    }
  }
  return found;
}

coach::Moment MomentOf(const Game& g) {
  return g.step == Step::kPrompt ? coach::Moment::kPrompt : coach::Moment::kSelection;
}

void Report(benchmark::State& state, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["situations"] = static_cast<double>(ms.size());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
}

template <typename F>
double Milliseconds(F&& f) {
  const Clock::time_point start = Clock::now();
  f();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// First in the program: its first window builds the computer's tables.
void BM_WindowFirstPress(benchmark::State& state) {
  const std::vector<Game> games = Situations();
  std::vector<double> ms;
  for (auto _ : state)
    for (const Game& g : games)
      ms.push_back(Milliseconds([&] { benchmark::DoNotOptimize(coach::WindowLines(g, MomentOf(g))); }));
  state.counters["first_ms"] = ms.front();
  state.counters["worst_later_ms"] = *std::max_element(ms.begin() + 1, ms.end());
  Report(state, ms);
}
BENCHMARK(BM_WindowFirstPress)->Iterations(1)->Unit(benchmark::kMillisecond);

// A person's decision, weighed as its action is made; the tables are
// built by then (a game builds them as it begins).
void BM_GivenAwayPerDecision(benchmark::State& state) {
  const std::vector<Game> games = Situations();
  std::mt19937 rng(11);
  std::vector<double> ms;
  for (auto _ : state)
    for (const Game& g : games) {
      const bool banks = rng() % 2 == 0;
      ms.push_back(Milliseconds([&] {
        benchmark::DoNotOptimize(g.step == Step::kPrompt ? coach::PromptGivesAway(g, banks)
                                                         : coach::ScoringGivesAway(g));
      }));
    }
  Report(state, ms);
}
BENCHMARK(BM_GivenAwayPerDecision)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
