// The game's entry points for the kept game, while the screens still play
// from the program-wide state: a game is played from set-up, and there is
// no value of it to keep yet.
#include "app/bridge.h"

#include "game/game.h"
#include "rules/game.h"

namespace zorp {

void PlayFrom(const Game&) { PlayGame(); }
const Game* GameValueInPlay() { return nullptr; }
Game GameFromSetUp() { return Game{}; }

}  // namespace zorp
