// What each player's choices have given away against the best play. The
// rules cannot weigh a choice (the computer's values do, computer/coach.h):
// the screens' side weighs it and the action carries the cost; the turn
// machine adds it to the player's tally as it takes the choice.
#pragma once

#include "rules/game.h"
#include "rules/machine.h"

namespace zorp {

// Adds the action's cost to the deciding player's tally in `next` when
// the action is a choice that counts: marks asked to be scored and
// accepted, or a throw (the dice set by hand count as one) or a bank at a
// prompt. Called once the step is taken, `out` being what it brought about.
void AddGivenAway(const Game& before, const Action& a, Game& next, const Outcome& out);

}  // namespace zorp
