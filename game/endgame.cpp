// The end of a game: the hot keys off, the winner found (highest score,
// ties to the higher player number), every score cleared for the next game,
// the lower screen emptied and the winner announced.
#include <string>
#include <vector>

#include "game/dice.h"
#include "game/game.h"
#include "game/state.h"
#include "input/keyboard.h"
#include "console/screen.h"
#include "kit/box.h"

namespace zorp {

namespace {

// The player with the highest game score; ">=" hands a tie to the later one.
int Winner() {
  int winner = 1;
  for (int p = 1; p <= G.numPlayers && p <= 6; ++p)
    if (G.players[p].score >= G.players[winner].score) winner = p;
  return winner;
}

void ClearScores() {
  for (int p = 1; p <= G.numPlayers && p <= 6; ++p) G.players[p].score = 0;
}

// Page 0 written and shown, rows 9-24 cleared to blue; the dice band stays.
void EmptyLowerScreen() {
  SetPages(0, 0);
  SetViewport(9, 24);
  SetColours(TheConsole().fg(), kBlue);
  Clear(false);
}

}  // namespace

void EndOfGame() {
  HotKeys(HotKeyState::kOff);
  const int winner = Winner();
  const std::string name = NameTrimRight(winner);
  ClearScores();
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
