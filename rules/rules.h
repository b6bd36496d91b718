// The rules of a turn and of the winning score, apart from the dialogues
// that ask and tell: when a player may stop, what a ZORP! on the first throw
// costs, what a scored roll is worth, banking, and the range of winning
// scores with the three lines that explain it. The dialogues call these;
// none of them draws anything.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/game.h"

namespace zorp {

constexpr int kMustThrowBelow = 1000;  // turn score a player not on the board must reach
constexpr int kFirstRollZorp = 500;    // game score lost to a ZORP! on the first throw

// A player is on the board once his game score is above 0.
bool OnBoard(int32_t score);

// True when a player may stop with `turnScore` in hand and `dice` to throw:
// never before a full set of six, and off the board only from 1,000 on.
bool MayStop(bool onBoard, int32_t turnScore, int dice);

// True when player p may not stop yet (MayStop's contrary on the game).
bool MustThrow(const Game& g, int p);

// True when the player whose turn it is may bank now (Ctrl+Q at his prompt).
bool MayBank(const Game& g);

// Why he may not, when he may not: the turn's first throw, six fresh dice,
// or under 1,000 in hand while not on the board.
enum class NoBank { kAllowed, kFirstThrow, kFreshDice, kOffTheBoard };
NoBank WhyNoBank(const Game& g);

// A face a die can show, 1 to 6.
bool IsFace(int face);

// The SAVED marks of a selection: only dice in play may be marked.
bool MarksAllowed(const Game& g, const std::array<bool, 7>& marks);

// The faces set by hand: every die in play gets one of 1 to 6.
bool FacesAllowed(const Game& g, const std::array<int16_t, 7>& faces);

// A name as set-up and F9's rename make it: 8 bytes of characters a line
// takes (no control byte), the text centred (the smaller half of the
// spaces on the left), or 8 spaces (a seat deleted).
bool NameAllowed(const std::string& name);

// The seat F9 may delete: one of the game's, still present.
bool MayDelete(const Game& g, int p);

// True when `points` is above every player's game score (deleted seats
// count with their 0): a new winning score must be HIGER than any.
bool AboveEveryScore(const Game& g, int32_t points);

// A winning score F9 takes: whole thousands in range, above every score.
bool WinningScoreAllowed(const Game& g, int32_t points);
// Whole thousands from 10,000 to 900,000: what any game's winning score is
// (a game in its final round has a score past it).
bool WinningScoreInRange(int32_t points);

// score + points, kept within the 32-bit range (scores and turn scores
// saturate rather than wrap).
int32_t AddScore(int32_t score, int64_t points);

// A ZORP! on the first throw of a turn costs player p 500 points of his
// game score (which may go below 0).
void ChargeFirstThrowZorp(Game& g, int p);

// Player p's game score with the turn score added, kept within 32 bits.
void BankTurnScore(Game& g, int p);

// A player is present when the name, leading spaces removed, is not empty.
bool PlayerPresent(const Game& g, int p);

// Seat p's name bytes with the trailing spaces removed (leading spaces kept).
std::string NameTrimRight(const Game& g, int p);

// Seat p's name without its centring spaces ("" for a deleted seat).
std::string TrimmedName(const Game& g, int p);

// True when seat p is the computer's: its name reads COMPUTER (any letter
// case, the centring spaces aside); every other name is a person's.
bool PlayedByComputer(const Game& g, int p);

// Which of seats p and q a tie of their game scores goes to: the later one.
int TieGoesTo(int p, int q);

// The player with the highest game score, a tie going as TieGoesTo says.
int Winner(const Game& g);

// The winning score is asked in thousands, 10 (10,000) to 900 (900,000).
constexpr int32_t kLeastWinningThousands = 10;
constexpr int32_t kMostWinningThousands = 900;
bool WinningThousandsInRange(int32_t thousands);

// How both the set-up and the modification explain that range, each line
// padded with spaces to the same width.
constexpr std::array<const char*, 3> kWinningScoreExplanation = {
    "What score are we playing to?  ",
    "Expressed in thousands, from   ",
    "10 = 10,000 to 900 = 900,000.  ",
};

}  // namespace zorp
