// A headless game for measuring the computer's strength: the game's own
// turn machine (rules/machine.h), its dice tumbling as the game throws
// them, driven by choosers instead of the screens and the keys. The sounds,
// the pauses and everything a game of people can do besides throwing,
// marking and banking (Insert, the hot keys) are left out. Each pass over
// the players is seeded as the game seeds it, from the clock's seed text
// (SeedText), read from a simulated clock that advances by what each step
// would take on the screen in a game of computers alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/game.h"

namespace zorp::strength {

// Whoever plays a seat: asked at the prompt (only when the rules let the
// player stop) and after a throw that holds a scoring die.
class Chooser {
 public:
  virtual ~Chooser() = default;
  virtual bool Throws(const Game& g, int p) = 0;
  virtual std::array<bool, 7> Marks(const Game& g, int p) = 0;  // locations to mark SAVED
};

// A local clock that starts at a given day and moves only when told.
class SimulatedClock {
 public:
  explicit SimulatedClock(long long startDay);  // days after 01-01-2000
  void Advance(double seconds) { seconds_ += seconds; }
  std::string SeedText() const;  // the game's own seed text of the reading

 private:
  long long startDay_;
  double seconds_ = 0;  // since the start day's midnight
};

// Two seats, both present, scores 0, the winning score given, its
// generator seeded from `seed`.
Game TwoSeatGame(int32_t winningScore, const std::string& seed);

// One turn of seat p from `game` (its scores), seeded from the clock as a
// pass of one player would be; the game after it, the turn's end not yet
// applied to the order. Gives how much p's game score changed.
int32_t RunTurn(Game& game, int p, Chooser& chooser, SimulatedClock& clock);

// A whole game from its first pass; the winner's seat, as the end of the
// game finds it. Every pass is seeded from the clock.
int RunGame(Game& game, const std::array<Chooser*, 7>& seats, SimulatedClock& clock);

}  // namespace zorp::strength
