// The turn engine: one whole game, player after player, each turn a small
// state machine of throw prompt, throw, selection, scoring and ZORP!.
//
// Only banking (Ctrl+Q at the prompt) posts points. The first banked score
// that reaches the winning score starts the final round: the turn order
// runs on, and the game ends when it comes back to that player. The engine
// looks at a player's presence twice: when his turn would start, and right
// after each throw prompt.
#pragma once

namespace zorp {

enum class TossAnswer { kToss, kQuit, kSetDice };

// The rules in numbers.
constexpr int kMustThrowBelow = 1000;  // turn score a player not on the board must reach
constexpr int kFirstRollZorp = 500;    // game score lost to a ZORP! on the first throw

// The ZORP! tune, played in the background on a first-throw ZORP! with sound on.
constexpr const char* kZorpTune = "MBT180 o2 P2 P8 L8 GGG L2 E-P24 P8 L8 FFF L2 D";

// True when player p may not stop yet: a full set of six to throw, or not
// on the board (game score 0 or less) with under 1,000 points this turn.
bool MustThrow(int p);

// PlayGame itself (game/game.h), and its parts.
void PlayTurn(int p);
TossAnswer TossPrompt(int p);
void ZorpBox(int p, bool firstRoll);
void FinalRoundNotice(int p);

// The clock's seed for the next pass (the platform's local time).
void SeedFromClock();

}  // namespace zorp
