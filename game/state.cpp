// Storage of the shared game state, and the rules applied to it.
#include "game/state.h"

#include "game/settings.h"
#include "rules/rules.h"

namespace zorp {

// Keeps the one game value the dialogues draw from and answers their rule questions by handing G
// to the overloads that take a game explicitly.
GameState G;

Settings& ProgramSettings() {
  static Settings settings;
  return settings;
}

void ResetGameState() {
  G = GameState{};
  ProgramSettings() = Settings{};
}

bool PlayerPresent(int p) { return PlayerPresent(G, p); }

std::string NameTrimRight(int p) { return NameTrimRight(G, p); }

std::string NameTrimRight(const Game& g, int p) {
  std::string n = g.players[p].name;
  // Only spaces are cut: " Al  " has its last letter at index 2, so three bytes stay; a name all
  // spaces gives an empty string.
  size_t end = n.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : n.substr(0, end + 1);
}

bool HasScoringDie() { return HasScoringDie(G); }
// Writes its combinations into G.tally, which RollPoints reads, so check first.
bool SavedDiceScore() { return SavedDiceScore(G, G.tally); }
void ClearTally() { G.tally.fill(0); }
int RollPoints() { return RollPoints(G.tally); }
bool MustThrow(int p) { return MustThrow(G, p); }

}  // namespace zorp
