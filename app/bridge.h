// The game's entry points as the kept game reaches them: one place that
// says how a game is played from a value and where its value stands.
#pragma once

namespace zorp {

struct Game;

// Plays a game from `start` and returns at its end.
void PlayFrom(const Game& start);
// The game's value at its last step boundary; nullptr outside a game.
const Game* GameValueInPlay();
// The value of a game just set up.
Game GameFromSetUp();

}  // namespace zorp
