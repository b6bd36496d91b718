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
#include "game/state.h"
#include "computer/strategy.h"
#include "input/keyboard.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace zorp {

namespace {

constexpr char kComputerName[] = "COMPUTER";
constexpr int kComputersAnyKey = ' ';

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::array<int16_t, 7> FacesInPlay() {
  std::array<int16_t, 7> faces{};
  for (int i = 1; i <= 6; ++i) faces[i] = G.inPlay[i] ? G.face[i] : 0;
  return faces;
}

int SelectionChoice(int seat) {
  const std::array<bool, 7> marks = strategy::DiceToMark(strategy::SituationOf(G, seat), FacesInPlay());
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i] && G.saved[i] != marks[i]) return '0' + i;
  return 'S';
}

// The key the computer's play asks for now.
int Choice(KeyAsk ask, int seat) {
  switch (ask) {
    case KeyAsk::kThrowPrompt: {
      // The game's own rule first: a bank the prompt refuses would be asked for ever.
      const bool throws = MustThrow(G, seat) || strategy::ShouldThrow(strategy::SituationOf(G, seat));
      return throws ? int{'T'} : int{kCtrlQ};
    }
    case KeyAsk::kSelection:
      return SelectionChoice(seat);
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
int ComputerKey(KeyAsk ask, int seat) {
  const double due = Sys().clock->Now() + kComputerPause;
  Choice(ask, seat);
  ComputersPause(due);
  return Choice(ask, seat);
}

}  // namespace

Hand Hand::OfSeat(int p) { return PlayedByComputer(p) ? Hand(p) : Person(); }

int Hand::Key(KeyAsk ask) const {
  if (!computer() && ask == KeyAsk::kAnyKey) {
    WaitAnyKey();  // a click does as well as a key, and which one is of no use
    return 0;
  }
  if (!computer() || ask == KeyAsk::kDieFace) return WaitKey();
  return ComputerKey(ask, seat_);
}

bool PlayedByComputer(int p) {
  if (p < 1 || p > 6) return false;
  const std::string& name = G.players[p].name;
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  const std::string word = name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (word.size() != sizeof kComputerName - 1) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Upper(word[i]) != kComputerName[i]) return false;
  return true;
}

bool AnyPersonPresent() {
  for (int p = 1; p <= G.numPlayers && p <= 6; ++p)
    if (PlayerPresent(p) && !PlayedByComputer(p)) return true;
  return false;
}

void TableAnyKey() {
  if (AnyPersonPresent())
    WaitAnyKey();
  else
    ComputersPause(Sys().clock->Now() + kComputerPause);
}

}  // namespace zorp
