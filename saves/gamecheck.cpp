// The checks of a loaded game that tie its values together: what the rules
// let set-up, the dialogues and the turns make, and nothing else, so that a
// game taken from a file can never lead the game where it cannot go.
#include <string>

#include "rules/invariants.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "saves/savefile.h"

namespace zorp {

namespace {

// A table of one value repeated (all zeros: every throw six ONEs) deals
// no chance at all; no seeding makes one.
bool Degenerate(const RandomState& r) {
  for (int i = 2; i <= 97; ++i)
    if (r.table[i] != r.table[1]) return false;
  return true;
}

// A generator with its seed text was replayed from it and stands where
// play left it, once the text is one the clock writes. One kept as its
// table alone (from an older file) must stand seeded (both lag indices in
// the lagged table) and not degenerate. Before the first pass seeds it, it
// is untouched (all zero).
std::string RandomFault(const Game& g) {
  const RandomState& r = g.rng;
  const bool beforeFirstPass = g.step == Step::kNewPass && g.currentPlayer == 0;
  if (r.seed) return IsSeedText(*r.seed) ? "" : "the random generator's seed is not one the clock writes";
  bool untouched = r.first == 0 && r.second == 0 && r.last == 0 && r.table[1] == 0 && Degenerate(r);
  if (untouched && beforeFirstPass) return "";
  if (untouched || r.first < 1 || r.second < 1) return "the random generator's state is not whole";
  return Degenerate(r) ? "the random generator's table is one value repeated" : "";
}

// No points in a turn before its first throw has scored: the rules' facts
// say it of the prompt, and it holds of the throw's selection and ZORP! box
// as well.
std::string TurnFault(const Game& g) {
  const bool thrown = g.step == Step::kSelection || g.step == Step::kZorp;
  if (thrown && g.firstThrow && g.turnScore != 0)
    return "the turn score is " + std::to_string(g.turnScore) + " before the turn's first throw has scored";
  return "";
}

}  // namespace

// The game's consistency as a whole: what the file's values must be (the
// players' names and scores, the winning score, whose turn), the rules'
// standing facts (rules/invariants.h), the turn's points and the generator.
std::string GameFault(const Game& g) {
  if (g.numPlayers < 1 || g.numPlayers > 6) return "the number of players is not 1 to 6";
  if (!WinningScoreInRange(g.winningScore))
    return "the winning score is not a multiple of 1,000 from 10,000 to 900,000";
  for (int p = 1; p <= g.numPlayers; ++p) {
    if (!NameAllowed(g.players[p].name))  // as set-up and rename take one, or a deleted seat's
      return "player " + std::to_string(p) + "'s name is not one the game takes";
    if (g.players[p].score < -kMostScore || g.players[p].score > kMostScore)
      return "player " + std::to_string(p) + "'s score is beyond what the game keeps";
  }
  // Nobody has had a turn before the first pass, nor when nobody could play in it.
  const bool noTurnYet = (g.step == Step::kNewPass || g.step == Step::kOver) && g.currentPlayer == 0;
  if (!noTurnYet && (g.currentPlayer < 1 || g.currentPlayer > g.numPlayers))
    return "the current player is not one of the players";
  if (g.turnScore > kMostScore) return "the turn score is beyond what the game keeps";
  for (auto check : {Invariants, TurnFault, RandomFault})
    if (std::string fault = check(g); !fault.empty()) return fault;
  return "";
}

}  // namespace zorp
