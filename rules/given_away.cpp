// Only a choice the machine took counts: the prompt of a player still
// present, the selection's scoring of a set the machine found scorable.
#include "rules/given_away.h"

#include "rules/rules.h"

namespace zorp {

namespace {

bool Counts(const Game& g, Act act, const Outcome& out) {
  if (g.step == Step::kPrompt)
    return PlayerPresent(g, g.currentPlayer) && (act == Act::kThrow || act == Act::kSetDice || act == Act::kBank);
  return g.step == Step::kSelection && act == Act::kScore && !out.notScorable;
}

}  // namespace

void AddGivenAway(const Game& before, const Action& a, Game& next, const Outcome& out) {
  if (!out.accepted || a.gives.choices == 0 || !Counts(before, a.act, out)) return;
  GivenAway& tally = next.givenAway[before.currentPlayer];
  tally.points += a.gives.points;
  tally.chance += a.gives.chance;
  tally.choices += a.gives.choices;
}

}  // namespace zorp
