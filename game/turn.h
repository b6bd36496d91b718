// The turn's dialogues: the throw prompt, the ZORP! box and the final-round
// notice; the game's flow that shows them is in game/game.h.
//
// Only banking (Ctrl+Q at the prompt) posts points. The first banked score
// that reaches the winning score starts the final round: the turn order
// runs on, and the game ends when it comes back to that player. The engine
// looks at a player's presence twice: when his turn would start, and right
// after each throw prompt.
#pragma once

#include "game/hand.h"
#include "rules/game.h"

namespace zorp {

enum class TossAnswer { kToss, kQuit, kSetDice };

// The ZORP! tune, played in the background on a first-throw ZORP! with sound on.
constexpr const char* kZorpTune = "MBT180 o2 P2 P8 L8 GGG L2 E-P24 P8 L8 FFF L2 D";

// The turn's dialogues; PlayGame itself is in game/game.h.
// The throw prompt of g's current player, its key pressed by `hand` (by
// default the seat's own).
TossAnswer TossPrompt(const Game& g);
TossAnswer TossPrompt(const Game& g, Hand hand);
// The ZORP! box; the first throw's penalty has been charged already.
void ZorpBox(bool firstThrow, Hand hand = Hand::Person());
// The notice of g's current player gone over the top (his bank posted).
void FinalRoundNotice(const Game& g);

}  // namespace zorp
