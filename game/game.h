// The game itself: one whole game from a value to its end, and the end of
// it.
//
// PlayGame plays a game from `start` (a new one from the set-up at its
// first pass, or one taken up again at any step boundary) until the game is
// over; EndOfGame then announces the winner. While it runs, GameInPlay is
// the game at the last step boundary: what the game would take up again if
// it stopped now, never half a step. Every key read or wait inside may throw;
// the game then unwinds, its windows closing on the way.
#pragma once

#include <optional>

#include "rules/game.h"
#include "rules/machine.h"

namespace zorp {

void PlayGame(Game start);

// The game PlayGame last played to its end, and the winner the machine
// named as it ended; taken once (by its announcement), none before.
struct EndedGame {
  Game game;
  int winner = 0;
};
std::optional<EndedGame> TakeGameEnded();

// The announcement of the game last ended (none when it has been taken),
// or of `ended` and its winner.
void EndOfGame();
void AnnounceWinner(const Game& ended, int winner);

// One turn of player p alone, from the game shown (G) at the turn's
// start, for the tests of a turn: the game shown keeps the turn's last
// values and its scores. True when the turn ended the game.
bool PlayTurn(int p);

// The game at the last step boundary; nullptr outside a game.
const Game* GameInPlay();

// F9's modifications (kRename, kDelete, kWinningScore): to the game in play
// and to the game shown, or to the game shown alone outside a game.
void ModifyGame(const Action& action);

// What the dialogues of a step hand over as they go: the selection's marks
// and the dice set by hand in the selection (noted only there), and the
// marks asked to be scored (true when the machine accepts them; outside a
// game, when they score, the tally of the game shown then holding them).
void NoteMarks();
void NoteFacesSet();
bool AcceptMarks();

}  // namespace zorp
