// New game set-up and the in-game modifications.
#pragma once

namespace zorp {

// True when the game was set up, false after Esc at the player count.
bool NewGameSetup();
void ModifyGame(int choice);

}  // namespace zorp
