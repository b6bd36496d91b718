// The end of a game: the hot keys off, the winner the turn machine named
// (rules/rules.h finds him), the lower screen emptied and the winner
// announced. The game itself stays as it ended: the next one is new.
#include <optional>
#include <string>
#include <vector>

#include "game/dice.h"
#include "game/game.h"
#include "rules/rules.h"
#include "input/keyboard.h"
#include "console/screen.h"
#include "kit/box.h"

namespace zorp {

namespace {

// Page 0 written and shown, rows 9-24 cleared to blue; the dice band stays.
void EmptyLowerScreen() {
  SetPages(0, 0);
  SetViewport(9, 24);
  SetColours(TheConsole().fg(), kBlue);
  Clear(false);
}

}  // namespace

void EndOfGame() {
  const std::optional<EndedGame> ended = TakeGameEnded();
  if (ended) AnnounceWinner(ended->game, ended->winner);
}

void AnnounceWinner(const Game& ended, int winner) {
  HotKeys(HotKeyState::kOff);
  const std::string name = NameTrimRight(ended, winner);
  const std::vector<std::string> lines = {
      "Well boys and girls, that about wraps this ZORP up!",
      "---------------------------------------------------",
      name + ", you rascal, you pulled it off!",
      " ",
      "press <any key> to continue",
  };
  BlankDie(kAllDice);
  EmptyLowerScreen();
  PopupText(lines, "", "", {kWhite, kBrown});
}

}  // namespace zorp
