// The two hands. The computer's keys come from its decisions
// (computer/strategy.h) on the game as it stands when the key is due: at the
// prompt, T to throw or Ctrl+Q to bank; in the selection, the location of
// the first die whose mark differs from the set it keeps (so the SAVED marks
// appear one a pause, in location order), then S; at any other moment, a
// space.
#include "game/hand.h"

#include <array>
#include <cstdint>
#include <string>

#include "rules/rules.h"
#include "computer/strategy.h"
#include "input/keyboard.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace zorp {

namespace {

constexpr int kComputersAnyKey = ' ';

int SelectionChoice(const Game& g, int seat) {
  const std::array<bool, 7> marks = strategy::DiceToMark(strategy::SituationOf(g, seat), strategy::FacesInPlay(g));
  for (int i = 1; i <= 6; ++i)
    if (g.inPlay[i] && g.saved[i] != marks[i]) return '0' + i;
  return 'S';
}

// The key the computer's play of g asks for now.
int Choice(KeyAsk ask, const Game& g, int seat) {
  switch (ask) {
    case KeyAsk::kThrowPrompt: {
      // The game's own rule first: a bank the prompt refuses would be asked for ever.
      const bool throws = MustThrow(g, seat) || strategy::ShouldThrow(strategy::SituationOf(g, seat));
      return throws ? int{'T'} : int{kCtrlQ};
    }
    case KeyAsk::kSelection:
      return SelectionChoice(g, seat);
    case KeyAsk::kAnyKey:
    case KeyAsk::kDieFace:
      break;
  }
  return kComputersAnyKey;
}

// The pause, with whatever a person presses in it dropped.
void ComputersPause(double due) { WaitAnyKeyUntil(due); }

// The choice is made again after the pause, so a change made in it through
// F9 (the winning score, a player deleted) counts; the first one, made at
// the start, builds the tables on first use inside the pause.
int ComputerKey(KeyAsk ask, const Game& g, int seat) {
  const double due = Sys().clock->Now() + kComputerPause;
  Choice(ask, g, seat);
  ComputersPause(due);
  return Choice(ask, g, seat);
}

}  // namespace

Hand Hand::OfSeat(const Game& game, int p) { return PlayedByComputer(game, p) ? Hand(&game, p) : Person(); }

Hand Hand::OfTurn(const Game& game) { return game.computersTurn ? Hand(&game, game.currentPlayer) : Person(); }

int Hand::Key(KeyAsk ask) const {
  if (!computer() && ask == KeyAsk::kAnyKey) {
    WaitAnyKey();  // a click does as well as a key, and which one is of no use
    return 0;
  }
  if (!computer() || ask == KeyAsk::kDieFace) return WaitKey();
  return ComputerKey(ask, *game_, seat_);
}

bool AnyPersonPresent(const Game& g) {
  for (int p = 1; p <= g.numPlayers && p <= 6; ++p)
    if (PlayerPresent(g, p) && !PlayedByComputer(g, p)) return true;
  return false;
}

void TableAnyKey(const Game& g) {
  if (AnyPersonPresent(g))
    WaitAnyKey();
  else
    ComputersPause(Sys().clock->Now() + kComputerPause);
}

}  // namespace zorp
