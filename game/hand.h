// Whose hand presses the keys of a turn: a person's at the keyboard, or the
// computer's. A seat is the computer's while its name reads COMPUTER (any
// letter case, the centring spaces aside); every other name is a person's.
// Nothing is stored: the throw prompt reads the name each time and its hand
// plays the rest of that step (throw, selection, breakdown or ZORP!), so a
// rename through F9 counts from the seat's next prompt on.
//
// The computer presses each key after a pause a person can follow. The
// pause is a timed key wait, so the hot keys work in it as in any turn, and
// a key a person presses in it ends it at once and is used for nothing else.
#pragma once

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
  static Hand Person() { return Hand(0); }
  // The computer's for seat p when the name reads COMPUTER, else a person's.
  static Hand OfSeat(int p);
  bool computer() const { return seat_ != 0; }
  // The next key for `ask`: a person's read from the keyboard, or the
  // computer's, after its pause.
  int Key(KeyAsk ask) const;

 private:
  explicit Hand(int seat) : seat_(seat) {}
  int seat_;  // the computer's seat, 0 for a person
};

// True when seat p's name reads COMPUTER.
bool PlayedByComputer(int p);

// True when some present player is a person.
bool AnyPersonPresent();

// A key for a moment that only waits for any key (a notice): a person's
// when anyone at the table is one, else the computer's after its pause.
void TableAnyKey();

}  // namespace zorp
