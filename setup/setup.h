// New game set-up and the in-game modifications.
#pragma once

#include "rules/game.h"

namespace zorp {

// True when the game was set up, false after Esc at the player count.
bool NewGameSetup();

// The game the last set-up made (its players, their number and the winning
// score), at its first pass, every score 0.
Game NewGameValue();

// The dialogues of the Modifications menu (F9).
void RenamePlayer();
void DeletePlayer();
void ChangeWinningScore();

}  // namespace zorp
