// What the records count as the game goes, kept in the game value: each
// seat's turns (one as each turn begins) and its best turn (the largest
// rise of its score in one step: a bank), and whether any dice were set by
// hand. The turn machine calls this once for every step it takes.
#pragma once

#include "rules/game.h"
#include "rules/machine.h"

namespace zorp {

// `after` is the game that `action`, taken by the machine on `before`,
// brought about with `outcome`; its counts are brought up to date.
void CountForRecords(const Game& before, const Action& action, Game& after, const Outcome& outcome);

}  // namespace zorp
