// The game itself: one whole game, and the end of it.
#pragma once

namespace zorp {

void PlayGame();
void EndOfGame();

}  // namespace zorp
