// Whose hand presses the keys of a turn: a person's at the keyboard, or the
// computer's. A seat is the computer's while its name reads COMPUTER
// (rules/rules.h: PlayedByComputer). The turn machine settles it as each
// throw prompt comes (Game::computersTurn), and that hand plays the prompt
// and the rest of that step (throw, selection, breakdown or ZORP!), so a
// rename through F9 counts from the seat's next prompt on, in a game taken
// up again as in the one that never stopped. The computer's hand reads the
// game it was given as that game stands when each key is due.
//
// The computer presses each key after a pause a person can follow. The
// pause is a timed key wait, so the hot keys work in it as in any turn, and
// a key a person presses in it ends it at once and is used for nothing else.
#pragma once

#include "rules/game.h"

namespace zorp {

// What a key read of the turn asks for.
enum class KeyAsk {
  kThrowPrompt,  // T, Ctrl+Q or Insert
  kSelection,    // a location digit to mark or unmark, S to score
  kAnyKey,       // the breakdown, the ZORP! box, a notice
  kDieFace,      // a face while dice are set by hand (a person's only)
};

// How long the computer waits before each of its keys.
constexpr double kComputerPause = 0.5;  // seconds

class Hand {
 public:
  static Hand Person() { return Hand(nullptr, 0); }
  // The computer's for seat p of `game` when the name reads COMPUTER, else
  // a person's; `game` outlives the keys it is asked for.
  static Hand OfSeat(const Game& game, int p);
  // The hand the machine settled for the turn of `game` at its last prompt.
  static Hand OfTurn(const Game& game);
  bool computer() const { return game_ != nullptr; }
  // The next key for `ask`: a person's read from the keyboard, or the
  // computer's, after its pause.
  int Key(KeyAsk ask) const;

 private:
  Hand(const Game* game, int seat) : game_(game), seat_(seat) {}
  const Game* game_;  // the game the computer plays, none for a person
  int seat_;          // the computer's seat
};

// True when some present player of g is a person.
bool AnyPersonPresent(const Game& g);

// A key for a moment of g that only waits for any key (a notice): a
// person's when anyone at the table is one, else the computer's after its
// pause.
void TableAnyKey(const Game& g);

}  // namespace zorp
