// The game's throw of the dice, shown, for tests and benchmarks that throw
// outside a whole turn: the turn machine's tumble from the game state G as
// at player 1's prompt, animated on the play screen, and the generator's
// state kept, as the game's flow does.
#pragma once

#include "game/dice.h"
#include "game/state.h"
#include "rules/machine.h"

namespace zorp::test {

inline void ThrowShownDice() {
  Game g = G;
  g.step = Step::kPrompt;
  g.currentPlayer = 1;
  const Moved thrown = Advance(g, Do(Act::kThrow));
  AnimateTumble(thrown.outcome.frames);
  G.rng = thrown.game.rng;
  G.face = thrown.game.face;
}

}  // namespace zorp::test
