// zorp-strength: how well the computer plays, measured on the headless game
// (tools/strength_game.h): the game's own turn machine, dice and generator.
//
//   zorp-strength --turns N            points per turn, on the board and not
//   zorp-strength --games N --against keep-all-bank-300 | best-points
//   options: --seed S (default 1), --jobs J (worker processes, default 8),
//            --computer to-win (default) | points-and-last-turn (the
//            computer without its race table)
//   zorp-strength --help | --version (or -h, -V); a wrong argument is named
//   in one line (strength_args.h), status 2
//
// Runs are split into fixed chunks played by the worker processes (each
// has its own game state). Every pass over the players (every turn, when
// turns are measured) is seeded as the game seeds it, from the clock's seed
// text, the clock simulated: each chunk's clock starts on a day of its own
// (from the seed and the chunk's number, far enough apart that no two
// chunks read the same time) and advances as a game of computers alone
// would on the screen (tools/strength_game.h). So a run's figures depend on
// the seed only, not on the number of workers; N is rounded up to whole
// chunks, and the result lines give the number actually played. Games are
// two-player games to 10,000, the computer in the first seat in every
// other game. The 95% intervals come from the spread of the chunks' own
// results, which are independent, not from a formula that assumes every
// turn or game independent of the others. Each worker writes a byte to a pipe shared by all for
// every chunk it finishes; on a terminal the progress is shown from these,
// on standard error, one line updated in place.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "computer/strategy.h"
#include "computer/strategy_odds.h"
#include "app/version.h"
#include "tools/strength_args.h"
#include "tools/strength_game.h"

namespace zorp::strength {
namespace {

using strategy::Style;

constexpr int32_t kWinningScore = 10000;
constexpr int kChunkGames = 1000;   // even: each seat starts half
constexpr int kChunkTurns = 20000;  // of each kind
constexpr double kZ95 = 1.959964;
constexpr long long kChunkDays = 16;    // a chunk's simulated clock runs about a week
constexpr long long kSeedDays = 18250;  // fifty years between the clocks of two seeds

// The computer, or a player that wants only points.
class Computer : public Chooser {
 public:
  explicit Computer(Style style) : style_(style) {}
  bool Throws(const Game& g, int p) override { return strategy::ShouldThrow(strategy::SituationOf(g, p), style_); }
  std::array<bool, 7> Marks(const Game& g, int p) override {
    return strategy::DiceToMark(strategy::SituationOf(g, p), strategy::FacesInPlay(g), style_);
  }

 private:
  Style style_;
};

// best-points: points alone, but in its very last turn it throws on until
// banking would make it the winner.
class BestPoints : public Computer {
 public:
  BestPoints() : Computer(Style::kForPoints) {}
  bool Throws(const Game& g, int p) override {
    if (g.overTheTop == 0 || g.overTheTop == p) return Computer::Throws(g, p);
    const int32_t mine = g.players[p].score + g.turnScore;
    for (int q = 1; q <= g.numPlayers; ++q)
      if (q != p && (g.players[q].score > mine || (g.players[q].score == mine && q > p))) return true;
    return false;
  }
};

// keep-all-bank-300: keeps every scoring die (the scorable set of the most
// dice, the most points among those) and banks at 300 or more when allowed.
class KeepAllBank300 : public Chooser {
 public:
  bool Throws(const Game& g, int) override { return g.turnScore < 300; }
  std::array<bool, 7> Marks(const Game& g, int) override {
    const std::array<int16_t, 7> faces = strategy::FacesInPlay(g);
    strategy::Counts thrown{};
    for (int i = 1; i <= 6; ++i)
      if (faces[i] != 0) ++thrown[faces[i]];
    const strategy::Odds& odds = strategy::TheOdds();
    const strategy::Profile& p = odds.Profiles(strategy::DiceIn(thrown))[odds.ProfileOf(thrown)];
    strategy::Counts keep = odds.BestKeep(thrown, odds.OptionsOf(p).back().kept);
    std::array<bool, 7> marks{};
    for (int i = 1; i <= 6; ++i)
      if (faces[i] != 0 && keep[faces[i]] > 0) marks[i] = true, --keep[faces[i]];
    return marks;
  }
};

// The chunks' results, each chunk's mean summed and squared: wins [0],
// or points per turn [on the board].
struct Spread {
  long long chunks = 0;
  double sum = 0, squares = 0;

  void Add(double chunkMean) { ++chunks, sum += chunkMean, squares += chunkMean * chunkMean; }
  void Add(const Spread& o) { chunks += o.chunks, sum += o.sum, squares += o.squares; }
  double Mean() const { return sum / chunks; }
  // Half the 95% interval of the mean of equal chunks (0 for one chunk).
  double Half() const {
    if (chunks < 2) return 0;
    const double variance = (squares - sum * sum / chunks) / (chunks - 1);
    return kZ95 * std::sqrt(std::max(variance, 0.0) / chunks);
  }
};

struct Tally {
  long long games = 0, wins = 0;
  long long turns[2] = {0, 0}, points[2] = {0, 0};  // [on the board]
  Spread spread[2];

  void Add(const Tally& o) {
    games += o.games, wins += o.wins;
    for (int b = 0; b < 2; ++b) turns[b] += o.turns[b], points[b] += o.points[b], spread[b].Add(o.spread[b]);
  }
};

// The chunk's clock: a day of its own, from the seed text and its number.
SimulatedClock ChunkClock(const Run& run, long long chunk) {
  unsigned long long hash = 1469598103934665603ull;  // FNV-1a of the seed text
  for (unsigned char c : run.seed) hash = (hash ^ c) * 1099511628211ull;
  return SimulatedClock(static_cast<long long>(hash % 100) * kSeedDays + chunk * kChunkDays);
}

void TurnChunk(const Run& run, long long chunk, Tally& tally) {
  Computer computer(Style::kForPoints);
  SimulatedClock clock = ChunkClock(run, chunk);
  Game game = TwoSeatGame(kWinningScore, "");
  long long points[2] = {0, 0};
  for (int i = 0; i < 2 * kChunkTurns; ++i) {
    const int board = i % 2;  // alternately on the board and not
    game.players[1].score = board ? kWinningScore / 2 : 0;
    points[board] += RunTurn(game, 1, computer, clock);
  }
  for (int b = 0; b < 2; ++b) {
    tally.turns[b] += kChunkTurns, tally.points[b] += points[b];
    tally.spread[b].Add(static_cast<double>(points[b]) / kChunkTurns);
  }
}

void GameChunk(const Run& run, long long chunk, Tally& tally) {
  Computer computer(run.style);
  BestPoints best;
  KeepAllBank300 keepAll;
  Chooser& other = run.against == "best-points" ? static_cast<Chooser&>(best) : keepAll;
  SimulatedClock clock = ChunkClock(run, chunk);
  long long wins = 0;
  for (int i = 0; i < kChunkGames; ++i) {
    const int seat = 1 + i % 2;  // the computer's
    std::array<Chooser*, 7> seats{};
    seats[seat] = &computer;
    seats[3 - seat] = &other;
    Game game = TwoSeatGame(kWinningScore, "");
    if (RunGame(game, seats, clock) == seat) ++wins;
  }
  tally.games += kChunkGames, tally.wins += wins;
  tally.spread[0].Add(static_cast<double>(wins) / kChunkGames);
}

long long Chunks(const Run& run) {
  const long long size = run.games ? kChunkGames : kChunkTurns;
  return (run.count + size - 1) / size;
}

// 1234567 as "1,234,567".
std::string Thousands(long long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Duration(double seconds) {
  const long long s = std::llround(seconds);
  char text[32];
  if (s >= 60) std::snprintf(text, sizeof text, "%lldm %02llds", s / 60, s % 60);
  else std::snprintf(text, sizeof text, "%llds", s);
  return text;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One worker's share of the chunks, a byte to `progress` after each, the
// tally to `fd` at the end.
void Work(const Run& run, int worker, int fd, int progress) {
  Tally tally;
  for (long long c = worker; c < Chunks(run); c += run.jobs) {
    (run.games ? GameChunk : TurnChunk)(run, c, tally);
    if (write(progress, "c", 1) != 1) _exit(1);
  }
  const ssize_t wrote = write(fd, &tally, sizeof tally);
  _exit(wrote == static_cast<ssize_t>(sizeof tally) ? 0 : 1);
}

// The progress line: what is done of the run, the time gone and the time
// left at the pace so far.
void ShowProgress(const Run& run, long long chunks, Clock::time_point start) {
  const long long size = run.games ? kChunkGames : 2 * kChunkTurns;
  const double gone = SecondsSince(start);
  const double left = gone * static_cast<double>(Chunks(run) - chunks) / static_cast<double>(chunks);
  std::fprintf(stderr, "\rzorp-strength: %s of %s %s, %s gone, about %s left\033[K", Thousands(chunks * size).c_str(),
               Thousands(Chunks(run) * size).c_str(), run.games ? "games" : "turns", Duration(gone).c_str(),
               Duration(left).c_str());
}

// Counts the workers' chunks as they come until every worker has closed
// the pipe, showing them when standard error is a terminal: at most a few
// times a second, and once a second at least (the elapsed time goes on).
void FollowProgress(const Run& run, int progress, Clock::time_point start) {
  const bool shown = isatty(STDERR_FILENO);
  long long chunks = 0;
  Clock::time_point last{};
  for (;;) {
    pollfd p{progress, POLLIN, 0};
    const int ready = poll(&p, 1, 1000);
    char bytes[256];
    const ssize_t n = ready > 0 ? read(progress, bytes, sizeof bytes) : -1;
    if (ready > 0 && n <= 0 && !(n < 0 && errno == EINTR)) break;  // every worker has ended
    if (n > 0) chunks += n;
    if (shown && chunks > 0 && (ready == 0 || Clock::now() - last > std::chrono::milliseconds(200))) {
      ShowProgress(run, chunks, start);
      last = Clock::now();
    }
  }
  if (shown) std::fprintf(stderr, "\r\033[K");
}

bool Measure(const Run& run, Tally& total, Clock::time_point start) {
  strategy::PrepareTables();  // once, shared by the workers
  int progress[2];
  if (pipe(progress) != 0) return false;
  std::vector<int> fds;
  for (int w = 0; w < run.jobs; ++w) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    if (fork() == 0) {
      close(pipeFds[0]);
      close(progress[0]);
      Work(run, w, pipeFds[1], progress[1]);
    }
    close(pipeFds[1]);
    fds.push_back(pipeFds[0]);
  }
  close(progress[1]);
  FollowProgress(run, progress[0], start);
  close(progress[0]);
  bool ok = true;
  for (int fd : fds) {
    Tally part;
    ok = read(fd, &part, sizeof part) == static_cast<ssize_t>(sizeof part) && ok;
    total.Add(part);
    close(fd);
  }
  int status;
  while (wait(&status) > 0) ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ok;
}

// What was measured, on the game's own dice, beside what best play is
// expected to score on fair dice: a measured figure above it is the dice
// and the interval, not play better than the best.
void ReportTurns(const Tally& t) {
  const char* names[2] = {"not on the board", "on the board"};
  for (int board = 1; board >= 0; --board) {
    const double mean = static_cast<double>(t.points[board]) / static_cast<double>(t.turns[board]);
    std::printf("%s turns %s, played for points on the game's dice: %.2f +- %.2f points a turn"
                " (95%%, from %lld chunks); best play expects %.2f on fair dice\n",
                Thousands(t.turns[board]).c_str(), names[board], mean, t.spread[board].Half(), t.spread[board].chunks,
                strategy::BestPointsPerTurn(board == 1));
  }
}

void ReportGames(const Run& run, const Tally& t) {
  const double p = static_cast<double>(t.wins) / static_cast<double>(t.games);
  std::printf("%s games to %s against %s on the game's dice: the computer won %.2f%% +- %.2f"
              " (95%%, from %lld chunks)\n",
              Thousands(t.games).c_str(), Thousands(kWinningScore).c_str(), run.against.c_str(), 100 * p,
              100 * t.spread[0].Half(), t.spread[0].chunks);
}

constexpr char kUsage[] =
    "usage: zorp-strength --turns N | --games N --against keep-all-bank-300|best-points\n"
    "                     [--seed S] [--jobs J] [--computer to-win|points-and-last-turn]\n"
    "The computer's points per turn (on the board and not, N turns of each) or its wins\n"
    "in N two-player games to 10,000, played on the headless game with 95% intervals.\n"
    "N is rounded up to whole chunks of 20,000 turns or 1,000 games; the results give\n"
    "the number played. --seed S (default 1) fixes the dice, --jobs J (default 8) the\n"
    "worker processes; --computer points-and-last-turn plays without the race table.\n"
    "On a terminal the progress is shown on standard error. -h or --help prints\n"
    "this, -V or --version the version.\n";

// Help and the version on standard output, which must take them whole.
int Print(const std::string& text) {
  return std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}

int Main(int argc, char** argv) {
  const Parsed parsed = ParseArgs({argv + (argc > 0 ? 1 : 0), argv + argc});
  switch (parsed.ask) {
    case Ask::kHelp: return Print(kUsage);
    case Ask::kVersion: return Print(std::string("zorp-strength ") + kVersion + "\n");
    case Ask::kRefused: std::fputs(RefusalText(parsed).c_str(), stderr); return 2;
    case Ask::kMeasure: break;
  }
  Run run = parsed.run;
  const Clock::time_point start = Clock::now();
  Tally total;
  if (!Measure(run, total, start)) {
    std::fprintf(stderr, "zorp-strength: a worker failed\n");
    return 1;
  }
  run.games ? ReportGames(run, total) : ReportTurns(total);
  std::fprintf(stderr, "zorp-strength: %.1f s on %d workers\n", SecondsSince(start), run.jobs);
  return 0;
}

}  // namespace
}  // namespace zorp::strength

int main(int argc, char** argv) { return zorp::strength::Main(argc, argv); }
