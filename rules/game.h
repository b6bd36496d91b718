// The whole game as one value: the players and their scores, the winning
// score, whose turn it is and how far it has gone, the six dice, the pass
// over the players and the final round, and the random generator's state.
// The turn machine (rules/machine.h) takes a Game and an action and gives
// the next Game; a game saved and loaded again is this value written out.
//
// A Game always stands at a step boundary: the step says what the game waits
// for next. The effect of entering a step has been made, the window that
// shows it is still to be seen (a ZORP! box after its charge, the
// final-round notice after the bank it announces, a breakdown after its
// points are added).
//
// Player and die lists are indexed 1 to 6; element 0 exists only so the
// indices read as in the rules and is never used.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace zorp {

struct Player {
  std::string name = std::string(8, '\0');  // 8 code-page-437 bytes, centred; 8 spaces = deleted
  int16_t number = 0;             // equals the record's index once entered
  int32_t score = 0;              // game score, may be negative

  bool operator==(const Player&) const = default;
};

// The random number generator's state (see rules/random.h). The seed text
// and the count of draws since it give the rest again, which is how a
// saved game keeps its generator; a generator taken from an older file has
// its table alone until the next pass seeds it.
struct RandomState {
  std::array<int32_t, 98> table{};  // 1..97: 1..55 lagged table, 56..97 shuffle table
  int16_t first = 0;                // first lag index
  int16_t second = 0;               // second lag index
  int32_t last = 0;                 // last output
  std::optional<std::string> seed;  // the text it was seeded with (the bytes that count)
  int64_t draws = 0;                // values drawn since that seeding (0 without one)

  bool operator==(const RandomState&) const = default;
};

// What the game waits for next. Saved games keep it: add new steps at the
// end, never renumber or rename one.
enum class Step : uint8_t {
  kNewPass = 0,     // a pass over the players begins: the clock's seed is due
  kPrompt = 1,      // the current player's throw prompt (toss, bank or set the dice)
  kSelection = 2,   // dice thrown and scorable: marks being set in `saved`
  kBreakdown = 3,   // the marks accepted: their points added, the breakdown to be shown
  kZorp = 4,        // no scoring die: the first throw's charge made, the ZORP! box to be shown
  kFinalRound = 5,  // the winning score reached: the bank posted, the notice to be shown
  kOver = 6,        // the game has ended: the winner's announcement is due
};

// What a player's choices have given away against the best play, as the
// coach weighs them (computer/coach.h): expected points, and apart the
// chance to win where a choice was weighed by it; and how many choices.
struct GivenAway {
  double points = 0;
  double chance = 0;  // 0..1 per choice
  int32_t choices = 0;

  bool operator==(const GivenAway&) const = default;
};

struct Game {
  // Players
  std::array<Player, 7> players{};  // 1..6
  int16_t numPlayers = 0;           // 1..6 once set
  int32_t winningScore = 0;         // points, 10,000..900,000

  // Dice, per location 1..6
  std::array<bool, 7> inPlay{};
  std::array<bool, 7> saved{};      // the SAVED marks
  std::array<int16_t, 7> face{};
  int16_t diceRemaining = 0;        // dice in play and not marked

  // Turn
  int32_t turnScore = 0;
  int16_t currentPlayer = 0;        // the player whose turn it is (or was, in kNewPass)
  bool firstThrow = true;           // no throw of this turn scored yet: a ZORP! costs 500
  int16_t overTheTop = 0;           // the player who went over the top first, 0 before
  bool computersTurn = false;       // the computer plays the prompt and its steps: the
                                    // seat's name read COMPUTER as the prompt came

  RandomState rng;
  Step step = Step::kNewPass;

  std::array<GivenAway, 7> givenAway{};  // by player 1..6

  // For the records (rules/counts.h): each seat's turns and largest bank,
  // whether dice were set by hand, and the game's id, made as it begins.
  std::array<int32_t, 7> turns{};     // 1..6
  std::array<int32_t, 7> bestTurn{};  // 1..6
  bool diceSetByHand = false;
  std::string id;

  bool operator==(const Game&) const = default;
};

}  // namespace zorp
