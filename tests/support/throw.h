// The game's throw of the dice, shown, for tests and benchmarks that throw
// outside a whole turn: the turn machine's tumble from game g as at player
// 1's prompt, animated on the play screen, and the generator's state and
// the faces kept in g, as the game's flow keeps them.
#pragma once

#include "game/dice.h"
#include "rules/machine.h"

namespace zorp::test {

inline void ThrowShownDice(Game& g) {
  Game at = g;
  at.step = Step::kPrompt;
  at.currentPlayer = 1;
  const Moved thrown = Advance(at, Do(Act::kThrow));
  AnimateTumble(thrown.outcome.frames);
  g.rng = thrown.game.rng;
  g.face = thrown.game.face;
}

}  // namespace zorp::test
