// Only a choice the machine takes counts: the prompt of a player still
// present, the selection's scoring of a wholly scorable set.
#include "rules/given_away.h"

#include "rules/rules.h"
#include "rules/scoring.h"

namespace zorp {

namespace {

bool Counts(const Game& g, Act act) {
  if (g.step == Step::kPrompt)
    return PlayerPresent(g, g.currentPlayer) && (act == Act::kThrow || act == Act::kSetDice || act == Act::kBank);
  if (g.step == Step::kSelection && act == Act::kScore) {
    TallyCounts tally{};
    return SavedDiceScore(g, tally);
  }
  return false;
}

}  // namespace

void AddGivenAway(const Game& before, const Action& a, Game& next, const Outcome& out) {
  if (!out.accepted || a.gives.choices == 0 || !Counts(before, a.act)) return;
  GivenAway& tally = next.givenAway[before.currentPlayer];
  tally.points += a.gives.points;
  tally.chance += a.gives.chance;
  tally.choices += a.gives.choices;
}

}  // namespace zorp
