// Storage of the shared game state.
#include "game/state.h"

namespace zorp {

GameState G;

void ResetGameState() { G = GameState{}; }

bool PlayerPresent(int p) {
  const std::string& n = G.players[p].name;
  return n.find_first_not_of(' ') != std::string::npos;
}

std::string NameTrimRight(int p) {
  std::string n = G.players[p].name;
  size_t end = n.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : n.substr(0, end + 1);
}

}  // namespace zorp
