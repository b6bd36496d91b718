// The headless game: each step of the turn machine answered by the seat's
// chooser (throw or bank at the prompt, the marks after a scoring throw, a
// window closed), the machine's own rules and tumble deciding the rest.
#include "tools/strength_game.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "rules/machine.h"
#include "rules/random.h"
#include "rules/rules.h"

namespace zorp::strength {

namespace {

constexpr int kMaxPasses = 100000;  // a game that never ends is a fault

// What the screen takes among computers alone: the computer's pause before
// each of its keys (the prompt's, each mark and S, the key that closes the
// breakdown, the ZORP! box and the final-round notice), and each frame of a
// tumble, one note of "MFT254 o1 L10" (a tenth of a whole note at 254
// quarter notes a minute).
constexpr double kKeySeconds = 0.5;
constexpr double kFrameSeconds = 4.0 * 60.0 / 254.0 / 10.0;
constexpr double kBetweenGames = 30.0;  // the winner's announcement, a new set-up

// The chooser's answer to the step the game stands at (not kNewPass).
Action Answer(const Game& g, Chooser& chooser) {
  const int p = g.currentPlayer;
  switch (g.step) {
    case Step::kPrompt:
      return Do(!MayBank(g) || chooser.Throws(g, p) ? Act::kThrow : Act::kBank);
    case Step::kSelection: return SetMarks(chooser.Marks(g, p));
    default: return Do(Act::kClose);
  }
}

int MarksChanged(const Game& g, const std::array<bool, 7>& marks) {
  int changed = 0;
  for (int i = 1; i <= 6; ++i) changed += g.inPlay[i] && g.saved[i] != marks[i] ? 1 : 0;
  return changed;
}

// One step; a refused action or unscorable marks are the chooser's fault.
// The selection's marks are asked for once and scored at once.
Outcome StepWith(Game& g, Chooser& chooser, SimulatedClock& clock) {
  Action action = Answer(g, chooser);
  int keys = 1;
  if (action.act == Act::kMarks) {
    keys += MarksChanged(g, action.marks);
    g = Advance(g, action).game;
    action = Do(Act::kScore);
  }
  Moved moved = Advance(g, action);
  if (!moved.outcome.accepted || moved.outcome.notScorable)
    throw std::logic_error("the chooser's answer was refused by the game");
  clock.Advance(keys * kKeySeconds + static_cast<double>(moved.outcome.frames.size()) * kFrameSeconds);
  g = moved.game;
  return moved.outcome;
}

bool TurnEnded(const Game& g, const Outcome& o) {
  return o.turnBegun || o.gameOver || g.step == Step::kNewPass;
}

}  // namespace

SimulatedClock::SimulatedClock(long long startDay) : startDay_(startDay) {}

std::string SimulatedClock::SeedText() const {
  using namespace std::chrono;
  const double whole = std::floor(seconds_ / 86400.0);
  const double inDay = seconds_ - whole * 86400.0;
  const year_month_day date{sys_days{year{2000} / January / 1} + days{startDay_ + static_cast<long long>(whole)}};
  LocalTime now;
  now.year = static_cast<int>(date.year());
  now.month = static_cast<int>(static_cast<unsigned>(date.month()));
  now.day = static_cast<int>(static_cast<unsigned>(date.day()));
  now.hour = static_cast<int>(inDay / 3600);
  now.minute = static_cast<int>(inDay / 60) % 60;
  now.second = inDay - now.hour * 3600.0 - now.minute * 60.0;
  return zorp::SeedText(now);
}

Game TwoSeatGame(int32_t winningScore, const std::string& seed) {
  std::array<std::string, 7> names;
  names.fill(std::string(8, ' '));
  names[1] = "PLAYER 1";
  names[2] = "PLAYER 2";
  Game g = NewGame(names, 2, winningScore);
  SeedRandom(g.rng, seed);
  return g;
}

int32_t RunTurn(Game& game, int p, Chooser& chooser, SimulatedClock& clock) {
  const int32_t before = game.players[p].score;
  Game g = TurnOf(game, p);
  SeedRandom(g.rng, clock.SeedText());
  while (!TurnEnded(g, StepWith(g, chooser, clock))) {
  }
  game.players = g.players;
  game.rng = g.rng;
  return game.players[p].score - before;
}

int RunGame(Game& g, const std::array<Chooser*, 7>& seats, SimulatedClock& clock) {
  clock.Advance(kBetweenGames);
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    Moved seeded = Advance(g, Seed(clock.SeedText()));
    g = seeded.game;
    if (seeded.outcome.gameOver) return seeded.outcome.winner;
    while (g.step != Step::kNewPass) {
      const Outcome o = StepWith(g, *seats[g.currentPlayer], clock);
      if (o.gameOver) return o.winner;
    }
  }
  throw std::logic_error("a game that does not end");
}

}  // namespace zorp::strength
