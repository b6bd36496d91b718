// The headless game: each step of the turn machine answered by the seat's
// chooser (throw or bank at the prompt, the marks after a scoring throw, a
// window closed), the machine's own rules and tumble deciding the rest.
#include "tools/strength_game.h"

#include <stdexcept>

#include "rules/machine.h"
#include "rules/random.h"
#include "rules/rules.h"

namespace zorp::strength {

namespace {

constexpr int kMaxPasses = 100000;  // a game that never ends is a fault

// The chooser's answer to the step the game stands at (not kNewPass).
Action Answer(const Game& g, Chooser& chooser) {
  const int p = g.currentPlayer;
  switch (g.step) {
    case Step::kPrompt:
      return Do(!MayBank(g) || chooser.Throws(g, p) ? Act::kThrow : Act::kBank);
    case Step::kSelection:
      return g.saved == chooser.Marks(g, p) ? Do(Act::kScore) : SetMarks(chooser.Marks(g, p));
    default: return Do(Act::kClose);
  }
}

// One step; a refused action or unscorable marks are the chooser's fault.
Outcome StepWith(Game& g, Chooser& chooser) {
  Action action = Answer(g, chooser);
  if (action.act == Act::kMarks) {
    g = Advance(g, action).game;
    action = Do(Act::kScore);
  }
  Moved moved = Advance(g, action);
  if (!moved.outcome.accepted || moved.outcome.notScorable)
    throw std::logic_error("the chooser's answer was refused by the game");
  g = moved.game;
  return moved.outcome;
}

bool TurnEnded(const Game& g, const Outcome& o) {
  return o.turnBegun || o.gameOver || g.step == Step::kNewPass;
}

}  // namespace

std::array<int16_t, 7> FacesInPlay(const Game& g) {
  std::array<int16_t, 7> faces{};
  for (int i = 1; i <= 6; ++i) faces[i] = g.inPlay[i] ? g.face[i] : 0;
  return faces;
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

int32_t RunTurn(Game& game, int p, Chooser& chooser) {
  const int32_t before = game.players[p].score;
  Game g = TurnOf(game, p);
  while (!TurnEnded(g, StepWith(g, chooser))) {
  }
  game.players = g.players;
  game.rng = g.rng;
  return game.players[p].score - before;
}

int RunGame(Game& g, const std::array<Chooser*, 7>& seats, const std::string& seed) {
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    Moved seeded = Advance(g, Seed(seed + " " + std::to_string(pass)));
    g = seeded.game;
    if (seeded.outcome.gameOver) return seeded.outcome.winner;
    while (g.step != Step::kNewPass) {
      const Outcome o = StepWith(g, *seats[g.currentPlayer]);
      if (o.gameOver) return o.winner;
    }
  }
  throw std::logic_error("a game that does not end");
}

}  // namespace zorp::strength
