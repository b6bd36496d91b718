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

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "rules/game.h"
#include "rules/machine.h"

namespace zorp {

// The game at its end (kOver) when it returns.
Game PlayGame(Game start);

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

// One turn of player p alone, for the tests of a turn: `game` goes to p's
// prompt and comes back as the game in play stands when the turn ends (the
// machine's value after it) or a key read throws. True when the turn ended
// the game.
bool PlayTurn(Game& game, int p);

// The game at the last step boundary; nullptr outside a game.
const Game* GameInPlay();

// The game in play for as long as the value lives, also when a key read
// throws: PlayGame and PlayTurn hold one, and a dialogue of the game (F9's)
// can be run over one alone. An outer game in play comes back after it.
struct InPlay;
class GameInPlayScope {
 public:
  explicit GameInPlayScope(const Game& start);
  ~GameInPlayScope();
  GameInPlayScope(const GameInPlayScope&) = delete;
  GameInPlayScope& operator=(const GameInPlayScope&) = delete;

 private:
  std::unique_ptr<InPlay> play_;
  InPlay* outer_;
};

// F9's modifications (kRename, kDelete, kWinningScore): to the game in
// play; outside a game there is none to change.
void ModifyGame(const Action& action);

// What the selection hands over as it goes, `shown` being the selection as
// it draws it. NoteMarks makes the marks shown the game in play's (in the
// selection only); NoteFacesSet gives the game with the dice set by hand,
// the game in play's there. AcceptMarks: the marks shown asked to be
// scored, and the game the machine scores them to (none when it refuses
// them); outside a game, from `shown` alone.
void NoteMarks(const Game& shown);
Game NoteFacesSet(const Game& shown, const std::array<int16_t, 7>& faces);
std::optional<Game> AcceptMarks(const Game& shown);

}  // namespace zorp
