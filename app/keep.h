// The game kept for the player: the file of the game in play, its save on
// F10 and on every way out the player did not choose (a quit signal, the
// end of input, a read error, no page left for a window), and its removal
// once the game reaches the winner's announcement, after its record.
//
// A save on the way out runs in the game's own flow, never in a signal
// handler: the key read that found the way out hands it to the keeper
// here (platform.h, GameLeaving), which writes the game's last step
// boundary (the quit signals and the exit watchdog held meanwhile, so that
// nothing cuts the write) before any further output, and ends the program
// as it would have ended (by the signal, or with the status and message).
#pragma once

#include <optional>
#include <string>

#include "rules/game.h"
#include "saves/folder.h"

namespace zorp {

// Plays `start` with the game kept in `file` (empty for a new game) and
// returns when it is over, its file removed.
void PlayKeptGame(const Game& start, GameFile file);

// Where the game chosen (set up, or from the saved games) waits to be played: the main
// loop's pass holds one, and the choice (the game and its file's lock) goes
// with it, played or not. A choice made while none lives is let go at once.
class GameChoice {
 public:
  GameChoice();
  ~GameChoice();
  GameChoice(const GameChoice&) = delete;
  GameChoice& operator=(const GameChoice&) = delete;

 private:
  friend void ChooseGame(const Game& game, GameFile file);
  friend void PlayChosenGame();
  std::optional<Game> game_;
  GameFile file_;
  GameChoice* outer_;
};

// The game chosen, played next: one set up (its file empty) or one from
// the saved games.
void ChooseGame(const Game& game, GameFile file);
// The game of the main loop's pass: the chosen one (none when nothing was).
void PlayChosenGame();

// Whether a kept game is in play (and so can be saved).
bool GameInPlayKept();
// Writes the game in play to its file; the fault when it could not be
// saved (nothing is written outside a game).
std::optional<SaveFault> SaveGameInPlay();

// After the winner's announcement: where the game could not be recorded,
// a box says where and why, until a key; else nothing.
void TellUnrecordedGame();

// The fault in a box (where and why), until a key.
void ShowSaveFault(const SaveFault& fault);

}  // namespace zorp
