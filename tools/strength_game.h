// A headless game for measuring the computer's strength: the turn engine's
// rules played on the game state G with the game's own code (the throw
// check, the saved-dice check, the points of the tally, the must-throw rule,
// the random generator); the screen, the keys, the sounds and the pauses
// are left out, and so is everything a game of people can do besides
// throwing, marking and banking (Insert, the hot keys).
#pragma once

#include <array>
#include <cstdint>

namespace zorp::strength {

// Whoever plays a seat: asked at the prompt (only when the rules let the
// player stop) and after a throw that holds a scoring die.
class Chooser {
 public:
  virtual ~Chooser() = default;
  virtual bool Throws(int p) = 0;
  virtual std::array<bool, 7> Marks(int p) = 0;  // locations to mark SAVED
};

// The faces of the dice in play by location, 0 where a die is out of play.
std::array<int16_t, 7> FacesInPlay();

// Two seats, both present, scores 0, the winning score given.
void SetUpGame(int32_t winningScore);

// One turn of seat p; gives how much its game score changed.
int32_t PlayTurn(int p, Chooser& chooser);

// A whole game from the first turn (after SetUpGame); gives the winner's
// seat, as the end of the game finds it.
int PlayGame(const std::array<Chooser*, 7>& seats);

}  // namespace zorp::strength
