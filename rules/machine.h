// The turn machine: a Game and an action in, the next Game and what
// happened out. No global state, no screen, no clock: chance comes from the
// generator state inside the value, and the clock's reading comes in as an
// action at the start of every pass over the players.
//
// The steps and the actions each takes (any other pair is refused and
// leaves the game as it was):
//   kNewPass     kSeed                         then the pass's first turn
//   kPrompt      kThrow, kSetDice, kBank       a player found absent at his
//                                              prompt loses the turn instead
//   kSelection   kMarks, kSetDice, kScore      kScore of an unscorable set
//                                              stays, with notScorable
//   kBreakdown   kClose                        the scored dice leave play
//   kZorp        kClose                        the turn ends
//   kFinalRound  kClose                        the final round begins
//   any step     kRename, kDelete, kWinningScore (F9's modifications)
// An action whose content the rules do not allow is refused as well: a
// bank while the player must throw (MayBank), marks on dice out of play,
// faces outside 1 to 6, a name or a winning score F9 would not take, the
// deletion of a seat already empty (rules/rules.h answers each).
//
// A step's effect is made as the game enters it (WithEntryEffect): the
// ZORP! box's charge, the bank the final-round notice announces, the
// breakdown's points; its window is then shown over the game as it is.
//
// Each prompt settles whose hand plays it and its steps (computersTurn): the
// computer's while the seat's name reads COMPUTER as the prompt comes.
//
// A turn begins with the turn score 0 and six fresh dice showing 1 to 6; it
// ends with a bank, a ZORP! or the player's absence, and the order moves on:
// the player over the top ends the game when it comes round to him, and a
// pass in which nobody could play ends it too.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/game.h"
#include "rules/scoring.h"

namespace zorp {

// A throw tumbles every die in play for up to kMaxFrames frames; from frame
// kFirstStopFrame on, each frame first draws which die stops (-12..12, a
// location 1..6 stops that die).
constexpr int kMaxFrames = 60;
constexpr int kFirstStopFrame = 16;

enum class Act : uint8_t {
  kSeed,          // text: the clock's seed text
  kThrow,         // the dice in play tumble
  kSetDice,       // faces: the dice in play set by hand
  kMarks,         // marks: the SAVED marks of the dice in play
  kScore,         // the marks asked to be scored
  kBank,          // the turn's points posted
  kClose,         // the window of the step closed
  kRename,        // player, text: a new 8-byte name
  kDelete,        // player: the seat deleted (its name 8 spaces, its score 0)
  kWinningScore,  // points: the new winning score
};

struct Action {
  Act act = Act::kClose;
  int player = 0;
  int32_t points = 0;
  std::string text;
  std::array<bool, 7> marks{};
  std::array<int16_t, 7> faces{};
  GivenAway gives{};  // kScore, kThrow, kSetDice, kBank: what the choice gave away
};

// One frame of a tumble: the face each die is drawn with (0: not drawn).
using Frame = std::array<int16_t, 7>;

// What an action brought about, for the screens to show.
struct Outcome {
  bool accepted = false;     // false: the action does not belong to the step
  bool turnBegun = false;    // a new turn (the play screen is set up again)
  bool zorp = false;         // the throw held no scoring die
  bool notScorable = false;  // kScore refused: the marks are not wholly scorable
  bool finalRound = false;   // the final round has begun
  bool freshDice = false;    // all six scored: six fresh dice
  bool gameOver = false;
  int winner = 0;            // with gameOver
  std::vector<Frame> frames;  // the tumble, frame by frame
  TallyCounts tally{};        // kBreakdown: the combinations of the marks
  int points = 0;             // kBreakdown: what they add
};

struct Moved {
  Game game;
  Outcome outcome;
};

Moved Advance(const Game& game, const Action& action);

// The combinations and points of the marked dice, as the breakdown shows
// them (the tally all zero when the marks are not wholly scorable).
TallyCounts MarkedTally(const Game& game);

// The effect a step makes as the game enters it, before its window is
// shown: the ZORP! box's charge on a first throw, the bank that the
// final-round notice announces, the breakdown's points (its dice leave play
// only when it closes). Any other step comes back as it is. The machine
// makes them through this as it enters those steps; a game saved before its
// window was shown, by a version that made these effects at the window's
// close, gets them here as it is loaded.
Game WithEntryEffect(const Game& game);

// The game at the prompt of player p's new turn.
Game TurnOf(const Game& game, int p);

// A fresh game at its first pass: players 1..count named, scores 0, the
// seats past them empty.
Game NewGame(const std::array<std::string, 7>& names, int count, int32_t winningScore);

// Shorthands for the actions.
Action Seed(const std::string& text);
Action Do(Act act);
Action SetMarks(const std::array<bool, 7>& marks);
Action SetFaces(const std::array<int16_t, 7>& faces);

}  // namespace zorp
