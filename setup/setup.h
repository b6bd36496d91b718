// New game set-up and the in-game modifications.
#pragma once

#include <optional>

#include "rules/game.h"

namespace zorp {

// The game set up (its players, their number and the winning score), at
// its first pass, every score 0; none after Esc at the player count.
std::optional<Game> NewGameSetup();

// The dialogues of the Modifications menu (F9), over game g as they draw
// it; each change goes to the game in play (game/game.h: ModifyGame).
void RenamePlayer(const Game& g);
void DeletePlayer(const Game& g);
void ChangeWinningScore(const Game& g);

}  // namespace zorp
