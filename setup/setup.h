// New game set-up and the in-game modifications.
#pragma once

namespace zorp {

void NewGameSetup();
void ModifyGame(int choice);

}  // namespace zorp
