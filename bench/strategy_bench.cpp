// Cost of the computer player: building its tables (odds, points plan,
// last-turn plan: at most 50 ms), their size (at most 2 MB with the race
// table), one race turn's program, and a decision (at most 1 ms) when its
// turn program is new (the first of a turn) and when it is kept (the rest).
#include <benchmark/benchmark.h>

#include <array>

#include "computer/strategy.h"
#include "computer/strategy_odds.h"
#include "computer/strategy_plans.h"
#include "computer/strategy_race.h"
#include "computer/strategy_race_table.h"
#include "computer/strategy_turn.h"

namespace {

namespace s = zorp::strategy;

void BM_BuildTables(benchmark::State& state) {
  for (auto _ : state) {
    const s::Odds odds;
    const s::PointsPlan points(odds);
    const s::LastTurnPlan last(odds);
    benchmark::DoNotOptimize(points.TurnValue(true) + last.Chance(true, 6, 0, 20));
  }
  state.counters["table_bytes"] = static_cast<double>(s::PrepareTables());
}
BENCHMARK(BM_BuildTables)->Unit(benchmark::kMillisecond);

// The longest race turns are those from the lowest scores.
void BM_RaceTurn(benchmark::State& state) {
  const s::Odds& odds = s::TheOdds();
  const s::RaceWins wins(s::kRaceTable);
  const int a = static_cast<int>(state.range(0)) / s::kUnit, b = static_cast<int>(state.range(1)) / s::kUnit;
  for (auto _ : state) {
    s::TurnTable turn;
    turn.Solve(odds, s::RaceTurnTerms(wins, s::TheLastTurnPlan(), odds, 0, a, b));
    benchmark::DoNotOptimize(turn.Value(6, 0));
  }
}
BENCHMARK(BM_RaceTurn)->Args({-2000, 9950})->Args({0, 0})->Args({5000, 5000})->Args({9500, 9000})
    ->Unit(benchmark::kMicrosecond);

s::Situation Race(int32_t mine, int32_t theirs, int32_t turn, int dice) {
  s::Situation sit;
  sit.numPlayers = 2;
  sit.scores = {0, mine, theirs};
  sit.present = {false, true, true};
  sit.turnScore = turn;
  sit.diceToThrow = dice;
  return sit;
}

// Every decision on a new pair of scores: the turn program is solved first.
void BM_DecisionNewTurn(benchmark::State& state) {
  s::PrepareTables();
  int32_t mine = 0;
  for (auto _ : state) {
    mine = (mine + 50) % 9000;
    benchmark::DoNotOptimize(s::ShouldThrow(Race(mine, 9000 - mine, 350, 3)));
  }
}
BENCHMARK(BM_DecisionNewTurn)->Unit(benchmark::kMicrosecond);

void BM_DecisionSameTurn(benchmark::State& state) {
  s::PrepareTables();
  const std::array<int16_t, 7> faces = {0, 1, 5, 5, 2, 3, 4};
  for (auto _ : state) {
    benchmark::DoNotOptimize(s::ShouldThrow(Race(4000, 6000, 350, 3)));
    benchmark::DoNotOptimize(s::DiceToMark(Race(4000, 6000, 350, 6), faces));
  }
}
BENCHMARK(BM_DecisionSameTurn)->Unit(benchmark::kMicrosecond);

void BM_DecisionLastTurn(benchmark::State& state) {
  s::PrepareTables();
  s::Situation sit = Race(8000, 10500, 1200, 4);
  sit.lastTurn = true;
  sit.overTheTop = 2;
  const std::array<int16_t, 7> faces = {0, 1, 5, 5, 2, 3, 4};
  for (auto _ : state) {
    benchmark::DoNotOptimize(s::ShouldThrow(sit));
    benchmark::DoNotOptimize(s::DiceToMark(sit, faces));
  }
}
BENCHMARK(BM_DecisionLastTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
