// The one program-wide game state: players, winning score, the six dice, the
// turn in progress, the scoring tally and the values that the hot keys and
// game play share. Every routine reads and writes it in place through `G`;
// nothing here does any work beyond holding the values. What lives only as
// long as one turn (its first-throw and end flags) is the turn engine's own.
//
// Player and die lists are indexed 1 to 6; element 0 exists only so the
// indices read as in the rules and is never used.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zorp {

struct Player {
  std::string name = std::string(8, '\0');  // 8 code-page-437 bytes, centred; 8 spaces = deleted
  int16_t number = 0;             // equals the record's index once entered
  int32_t score = 0;              // game score, may be negative
};

// The thirteen tally counters, in their fixed order (index 1..13). Each
// holds a count (singles, straights: 1 for 1-5, 2 for 2-6), a face (pairs,
// triples and more of a kind), or 1 for three pairs; 0 means none.
enum Tally : int {
  kSingleOnes = 1,
  kSingleFives = 2,
  kThreePairs = 3,
  kFirstPair = 4,
  kSecondPair = 5,
  kThirdPair = 6,
  kSmallStraight = 7,
  kLargeStraight = 8,
  kFirstTriple = 9,
  kSecondTriple = 10,
  kFourOfAKind = 11,
  kFiveOfAKind = 12,
  kSixOfAKind = 13,
};

// The random number generator's state (see rules/random.h).
struct RandomState {
  std::array<int32_t, 98> table{};  // 1..97: 1..55 lagged table, 56..97 shuffle table
  int16_t first = 0;                // first lag index
  int16_t second = 0;               // second lag index
  int32_t last = 0;                 // last output
};

struct GameState {
  // Players
  std::array<Player, 7> players{};  // 1..6
  int16_t numPlayers = 0;           // 1..6 once set
  int32_t winningScore = 0;         // points, 10,000..900,000

  // Dice, per location 1..6
  std::array<bool, 7> inPlay{};
  std::array<bool, 7> saved{};
  std::array<int16_t, 7> face{};
  int16_t diceRemaining = 0;

  // Turn
  int32_t turnScore = 0;
  int16_t currentPlayer = 0;
  int16_t overTheTop = 0;  // the player who went over the top first, 0 before

  // Scoring tally, counters 1..13
  std::array<int16_t, 14> tally{};

  // Program-wide values
  bool sound = false;           // start-up switches it on
  int16_t helpNumber = 0;       // context-help number 0..5

  RandomState rng;
};

extern GameState G;

// Every field back to its program-start value (all zero).
void ResetGameState();

// A player is present when the name, leading spaces removed, is not empty.
bool PlayerPresent(int p);

// Name bytes with the trailing spaces removed (leading spaces kept).
std::string NameTrimRight(int p);

}  // namespace zorp
