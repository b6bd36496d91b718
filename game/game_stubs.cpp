// Placeholders for the game until its files arrive.
#include "game/game.h"

namespace zorp {

void PlayGame() {}
void EndOfGame() {}

}  // namespace zorp
