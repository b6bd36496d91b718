// The facts of a game value, each a line of its own so that a broken one
// names itself.
#include "rules/invariants.h"

#include "rules/scoring.h"

namespace zorp {

namespace {

int DiceFree(const Game& g) {
  int n = 0;
  for (int i = 1; i <= 6; ++i)
    if (g.inPlay[i] && !g.saved[i]) ++n;
  return n;
}

bool FacesInRange(const Game& g) {
  for (int i = 1; i <= 6; ++i)
    if (g.inPlay[i] && (g.face[i] < 1 || g.face[i] > 6)) return false;
  return true;
}

bool AnyMarkInPlay(const Game& g) {
  for (int i = 1; i <= 6; ++i)
    if (g.inPlay[i] && g.saved[i]) return true;
  return false;
}

// The current player is a seat of the game while a turn is under way.
bool TurnUnderWay(const Game& g) { return g.step != Step::kNewPass && g.step != Step::kOver; }

void Check(std::string& why, bool holds, const std::string& broken) {
  if (!holds) why += broken + "; ";
}

// What each step holds once it has been entered.
void CheckStep(const Game& g, std::string& why) {
  switch (g.step) {
    case Step::kPrompt:
      Check(why, !AnyMarkInPlay(g), "a prompt with a die in play marked");
      Check(why, !g.firstThrow || (g.turnScore == 0 && g.diceRemaining == 6),
            "a first throw's prompt with turn points or fewer than six dice");
      break;
    case Step::kZorp:
      Check(why, !AnyMarkInPlay(g), "a ZORP! with a die in play marked");
      Check(why, !HasScoringDie(g), "a ZORP! whose dice score");
      break;
    case Step::kBreakdown: {
      TallyCounts tally{};
      Check(why, SavedDiceScore(g, tally), "a breakdown whose marks do not score");
      break;
    }
    default: break;
  }
}

}  // namespace

std::string Invariants(const Game& g) {
  std::string why;
  Check(why, g.diceRemaining == DiceFree(g),
        "dice remaining " + std::to_string(g.diceRemaining) + " but " + std::to_string(DiceFree(g)) +
            " dice in play and not saved");
  Check(why, FacesInRange(g), "a die in play with a face outside 1 to 6");
  Check(why, g.turnScore >= 0, "turn score " + std::to_string(g.turnScore) + " is negative");
  Check(why, g.numPlayers >= 0 && g.numPlayers <= 6, "players " + std::to_string(g.numPlayers));
  Check(why, g.overTheTop >= 0 && g.overTheTop <= g.numPlayers,
        "over the top " + std::to_string(g.overTheTop) + " is no player");
  if (TurnUnderWay(g))
    Check(why, g.currentPlayer >= 1 && g.currentPlayer <= g.numPlayers,
          "current player " + std::to_string(g.currentPlayer) + " is no player");
  CheckStep(g, why);
  return why;
}

}  // namespace zorp
