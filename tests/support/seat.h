// A recorded seat for the records' tests: its name, final score, turns and
// largest bank, and whether it won; nothing given away.
#pragma once

#include <cstdint>
#include <string>

#include "saves/records.h"

namespace zorp::test {

// A name the game plays as the computer's, as the records compare names.
inline bool ComputerName(const std::string& name) { return NameKey(name) == "COMPUTER"; }

inline SeatRecord Seat(const std::string& name, int32_t score, int32_t turns, int32_t best, bool won = false) {
  SeatRecord s;
  s.name = name;
  s.computer = ComputerName(name);
  s.score = score;
  s.turns = turns;
  s.bestTurn = best;
  s.won = won;
  return s;
}

}  // namespace zorp::test
