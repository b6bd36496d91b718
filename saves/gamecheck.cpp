// The checks of a loaded game that tie its values together: what the rules
// let set-up, the dialogues and the turns make, and nothing else, so that a
// game taken from a file can never lead the game where it cannot go.
#include <string>

#include "saves/savefile.h"

namespace zorp {

namespace {

// Centred in 8 places as set-up and rename make a name, of characters the
// line input takes; or 8 spaces, a deleted player.
bool NameAsTyped(const std::string& name) {
  if (name.size() != 8) return false;
  for (unsigned char c : name)
    if (c < 0x20) return false;
  size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return true;
  std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
  size_t pad = 8 - trimmed.size();
  return name == std::string(pad / 2, ' ') + trimmed + std::string(pad - pad / 2, ' ');
}

// Once thrown, the dice in play show faces 1 to 6; before the first throw
// of a program they may show none yet (0).
std::string DiceFault(const Game& g) {
  const bool thrown = g.step == Step::kSelection || g.step == Step::kBreakdown || g.step == Step::kZorp;
  int free = 0;
  for (int d = 1; d <= 6; ++d) {
    const std::string die = "die " + std::to_string(d);
    if (thrown && g.inPlay[d] && (g.face[d] < 1 || g.face[d] > 6))
      return die + " is in play without a face of 1 to 6";
    free += g.inPlay[d] && !g.saved[d];
  }
  if (g.diceRemaining != free)
    return "dice remaining " + std::to_string(g.diceRemaining) + " but " + std::to_string(free) +
           " dice are in play and not saved";
  return "";
}

// The generator stands seeded (both lag indices in the lagged table), or,
// where a pass begins and seeds it, may be untouched (all zero).
std::string RandomFault(const Game& g) {
  const bool seeded = g.rng.first >= 1 && g.rng.second >= 1;
  bool untouched = g.rng.first == 0 && g.rng.second == 0 && g.rng.last == 0;
  for (int i = 1; i <= 97; ++i) untouched = untouched && g.rng.table[i] == 0;
  if (seeded || (untouched && g.step == Step::kNewPass)) return "";
  return "the random generator's state is not whole";
}

}  // namespace

std::string GameFault(const Game& g) {
  if (g.numPlayers < 1 || g.numPlayers > 6) return "the number of players is not 1 to 6";
  if (g.winningScore % 1000 != 0 || g.winningScore < 10000 || g.winningScore > 900000)
    return "the winning score is not a multiple of 1,000 from 10,000 to 900,000";
  for (int p = 1; p <= g.numPlayers; ++p)
    if (!NameAsTyped(g.players[p].name))
      return "player " + std::to_string(p) + "'s name is not one the game takes";
  const bool beforeAnyTurn = g.step == Step::kNewPass && g.currentPlayer == 0;
  if (!beforeAnyTurn && (g.currentPlayer < 1 || g.currentPlayer > g.numPlayers))
    return "the current player is not one of the players";
  if (g.overTheTop < 0 || g.overTheTop > g.numPlayers)
    return "the player over the top is not one of the players";
  if (g.turnScore < 0) return "the turn score is negative";
  if (std::string fault = DiceFault(g); !fault.empty()) return fault;
  return RandomFault(g);
}

}  // namespace zorp
