// zorp_race_table: computes the race table of the computer player (see
// computer/strategy_race.h) by value iteration and writes it as a C++ source.
//
//   zorp_race_table OUTPUT.cpp [--threads N] [--verbose]
//
// Every state's turn program reads the states of higher score sums (where
// a banked turn leads), its partner of the same sum (the other player to
// move after a ZORP!) and one state of a lower sum (after a first-throw
// ZORP!). So the passes go down the sums. On each sum both seats' turns are
// solved for every score pair, each at its partner's present chance and a
// hair above it (four lanes, tools/race_lanes.h), and every two partners
// are then solved together by a Newton step on their two equations. All a
// sum reads is as it stood when the sum began, so the result does not
// depend on the number of threads. A pass that changes no chance by more
// than 1e-8 ends the iteration (the table keeps floats; a pass shrinks the
// change about eightfold, so the chances are then within about 2e-9 of the
// fixed point).
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "computer/strategy_odds.h"
#include "computer/strategy_plans.h"
#include "computer/strategy_race.h"
#include "computer/strategy_turn.h"
#include "tools/race_lanes.h"

namespace zorp::strategy {
namespace {

constexpr double kSettled = 1e-8;
constexpr int kMaxPasses = 60;

// The chance to win of player m at (a, b) as a function of the other's
// chance after his ZORP!, `theirs`, near its present value: value, slope.
struct Model {
  double value, slope;
};

constexpr double kStep = 1e-6;

// Both players' models at the scores (a, b), from one four-lane solve.
std::array<Model, 2> Evaluate(const std::vector<double>& wins, int a, int b) {
  const Odds& odds = TheOdds();
  const RaceWins table(wins.data());
  std::array<TurnTerms, kLanes> terms;
  for (int lane = 0; lane < kLanes; ++lane) {
    const int m = lane / 2;
    const double theirs = table.At(1 - m, b, a) + (lane % 2) * kStep;
    terms[lane] = RaceTurnTerms(table, TheLastTurnPlan(), odds, m, a, b, theirs);
  }
  const std::array<double, kLanes> v = SolveLanes(odds, terms);
  return {Model{v[0], (v[1] - v[0]) / kStep}, Model{v[2], (v[3] - v[2]) / kStep}};
}

// One Newton step on a pair's two equations x = f(y), y = g(x), each taken
// as its tangent at the values the pair had (exact while the best play of
// either turn stays the same; the next pass checks it). f is the first
// seat's model at (a, b), g the second seat's at (b, a).
std::array<double, 2> SolvePair(double x0, double y0, const Model& f, const Model& g) {
  // x = f.value + f.slope (y - y0), y = g.value + g.slope (x - x0)
  const double x = (f.value + f.slope * (g.value - g.slope * x0 - y0)) / (1 - f.slope * g.slope);
  return {x, g.value + g.slope * (x - x0)};
}

// Runs job(i) for i in 0..count-1 over the threads, each taking the next
// index as it is done.
template <typename Job>
void InParallel(int threads, size_t count, const Job& job) {
  std::atomic<size_t> next{0};
  std::vector<std::thread> pool;
  for (int w = 0; w < threads; ++w)
    pool.emplace_back([&] {
      for (size_t i = next++; i < count; i = next++) job(i);
    });
  for (auto& t : pool) t.join();
}

class Iteration {
 public:
  explicit Iteration(int threads) : threads_(threads), wins_(kRaceEntries, 0.5) {}

  // One pass down the sums; gives the largest change.
  double Pass() {
    double change = 0;
    for (int sum = 2 * (kRaceWinning - 1); sum >= 2 * kRaceFloor; --sum) change = std::max(change, Sum(sum));
    return change;
  }
  const std::vector<double>& Wins() const { return wins_; }

 private:
  // Every score pair of the sum: both seats' models, then every pair of
  // partners solved, then the new chances written.
  double Sum(int sum) {
    const int first = std::max(kRaceFloor, sum - (kRaceWinning - 1));
    const int count = std::min(kRaceWinning - 1, sum - kRaceFloor) - first + 1;
    std::vector<std::array<Model, 2>> models(count);
    InParallel(threads_, count, [&](size_t i) { models[i] = Evaluate(wins_, first + i, sum - first - i); });
    std::vector<double> fresh(2 * count);
    for (int i = 0; i < count; ++i) {
      const int a = first + i, b = sum - a, j = b - first;  // models[j] are those at (b, a)
      const auto xy = SolvePair(wins_[RaceWins::IndexOf(0, a, b)], wins_[RaceWins::IndexOf(1, b, a)], models[i][0],
                                models[j][1]);
      fresh[2 * i] = xy[0], fresh[2 * i + 1] = xy[1];
    }
    double change = 0;
    for (int i = 0; i < count; ++i) {
      const int a = first + i, b = sum - a;
      const size_t at[2] = {RaceWins::IndexOf(0, a, b), RaceWins::IndexOf(1, b, a)};
      for (int k = 0; k < 2; ++k) {
        change = std::max(change, std::fabs(fresh[2 * i + k] - wins_[at[k]]));
        wins_[at[k]] = fresh[2 * i + k];
      }
    }
    return change;
  }

  int threads_;
  std::vector<double> wins_;
};

bool Write(const std::string& path, const std::vector<double>& wins, int passes) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "// The race table, written by zorp_race_table after %d passes: do not edit.\n", passes);
  std::fprintf(f, "#include \"computer/strategy_race_table.h\"\n\nnamespace zorp::strategy {\n\n");
  std::fprintf(f, "extern const float kRaceTable[kRaceEntries] = {\n");
  for (size_t i = 0; i < wins.size(); ++i)
    std::fprintf(f, "%.9g%s", static_cast<float>(wins[i]), (i + 1) % 12 == 0 ? ",\n" : ",");
  std::fprintf(f, "};\n\n}  // namespace zorp::strategy\n");
  return std::fclose(f) == 0;
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zorp_race_table OUTPUT.cpp [--threads N] [--verbose]\n");
    return 2;
  }
  int threads = std::clamp<int>(std::thread::hardware_concurrency(), 1, 8);
  bool verbose = false;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) threads = std::max(1, std::atoi(argv[++i]));
    if (std::strcmp(argv[i], "--verbose") == 0) verbose = true;
  }
  const auto start = std::chrono::steady_clock::now();
  TheLastTurnPlan();  // the shared tables, built before the threads start
  Iteration it(threads);
  int passes = 0;
  double change = 1;
  while (change > kSettled && passes < kMaxPasses) {
    change = it.Pass();
    ++passes;
    if (verbose) std::printf("pass %d: change %.2e\n", passes, change), std::fflush(stdout);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("race table: %d passes, last change %.2e, %.1f s on %d threads\n", passes, change, seconds, threads);
  if (change > kSettled) std::fprintf(stderr, "race table: did not settle\n");
  return Write(argv[1], it.Wins(), passes) && change <= kSettled ? 0 : 1;
}

}  // namespace
}  // namespace zorp::strategy

int main(int argc, char** argv) { return zorp::strategy::Run(argc, argv); }
