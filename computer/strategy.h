// The computer player: what it marks after a throw and whether it throws
// again or banks. Every choice is computed from the game's own scoring (see
// strategy_odds.h), never guessed:
//
// - In its last turn (someone has gone over the top) it takes the choice
//   with the greatest chance of finishing ahead of every other player, a
//   tie counting as the game counts it (the higher player number takes it).
// - Before that, in a game of two players still playing to 10,000, it plays
//   to win: the race table holds its chance to win from every pair of
//   scores when both play to win, and its turn takes the choice with the
//   greatest chance (strategy_race.h). Going over the top with a lead the
//   other may pass, and the other nearing 10,000, are both in that table.
// - In any other game (more players, another winning score) it takes the
//   choice that adds the most points to its score on average
//   (strategy_plans.h).
//
// The tables are built on first use, in a few milliseconds, and left in
// memory; the race table is compiled in. One decision takes well under a
// millisecond (bench/strategy_bench.cpp). Decisions keep the turn program of
// the turn in play between calls, so they are for one thread only.
//
// Use from the game: at the throw prompt, ShouldThrow(SituationOf(g, p)); after
// a throw that holds a scoring die, DiceToMark(SituationOf(g, p), the faces of
// the dice in play) gives the locations to mark SAVED, a set the saved-dice
// check always accepts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "rules/game.h"

namespace zorp::strategy {

enum class Style {
  kToWin,              // the computer: as above
  kPointsAndLastTurn,  // as above, but for points where the race table would be used
  kForPoints,          // the most points in every turn, the last one included
};

// The game as the player deciding sees it.
struct Situation {
  int me = 1;                       // the seat deciding, 1..6
  int numPlayers = 1;               // seats 1..numPlayers are in the game
  std::array<int32_t, 7> scores{};  // game scores by seat (deleted seats hold 0)
  std::array<bool, 7> present{};    // seats that still take turns
  int32_t winningScore = 10000;
  int overTheTop = 0;               // the seat that went over the top, or 0
  bool lastTurn = false;            // this is the seat's last turn of the game
  int32_t turnScore = 0;            // points gathered this turn so far
  int diceToThrow = 6;              // at the prompt: how many dice a throw takes
};

// Seat p's situation in game `g`: the prompt's dice are the dice remaining,
// and the turn is its last once someone has gone over the top.
Situation SituationOf(const Game& g, int p);

// The faces of g's dice in play by location, 0 where a die is out of play:
// what DiceToMark is given.
std::array<int16_t, 7> FacesInPlay(const Game& g);

// At the throw prompt: true to throw, false to bank. True whenever the rules
// do not let the player stop (six dice, or not on the board under 1,000).
bool ShouldThrow(const Situation& s, Style style = Style::kToWin);

// After a throw: `faces` holds the face of each die in play by location
// 1..6, 0 for a location not in play. Gives the locations to mark, a set
// the saved-dice check accepts; none when nothing scores (a ZORP!).
std::array<bool, 7> DiceToMark(const Situation& s, const std::array<int16_t, 7>& faces,
                               Style style = Style::kToWin);

// What a choice is worth to the seat deciding, in the computer's own
// measures: the points it adds to the game score on average, the turn played
// for points afterwards; and where the computer plays to win (byChance: two
// players to 10,000, and every last turn), its chance to win, the turn
// played to win afterwards. The computer takes the choice worth most in the
// measure it plays by.
struct Worth {
  double points = 0;
  double chance = 0;  // 0..1, with byChance
  bool byChance = false;
};

// At the throw prompt: throwing, and banking (asked whether or not the
// rules let the player stop).
Worth ThrowWorth(const Situation& s, Style style = Style::kToWin);
Worth BankWorth(const Situation& s, Style style = Style::kToWin);

// After a throw: keeping a set worth `points`, which leaves `left` dice to
// throw (six once all six have scored).
Worth KeepWorth(const Situation& s, int left, int32_t points, Style style = Style::kToWin);

// Points a turn adds on average when played for points (the best possible),
// for a player on the board and for one not on the board.
double BestPointsPerTurn(bool onBoard);

// Builds every table now (the first decision would), and gives their size
// in bytes, the compiled race table included.
size_t PrepareTables();

}  // namespace zorp::strategy
