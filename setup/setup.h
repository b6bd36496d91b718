// New game set-up and the in-game modifications.
#pragma once

namespace zorp {

// True when the game was set up, false after Esc at the player count.
bool NewGameSetup();

// The dialogues of the Modifications menu (F9).
void RenamePlayer();
void DeletePlayer();
void ChangeWinningScore();

}  // namespace zorp
