// The scoring rules as pure logic on a game's dice: whether a throw holds
// anything that scores (else it is a ZORP!), whether the dice marked SAVED
// are wholly scorable and which combinations they form (written into a
// tally), and what each tally counter is worth. No screen output.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game.h"

namespace zorp {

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

// A tally, counters 1..13 (element 0 unused).
using TallyCounts = std::array<int16_t, 14>;

// True when the dice in play hold at least one scoring combination, false
// for a ZORP!.
bool HasScoringDie(const Game& g);

// True when the dice in play and marked saved are wholly scorable, with
// their combinations in `tally`; false when they are not (or none is
// marked), with the tally all zero. Expects the tally zero on entry. A die
// with a face outside 1..6 never scores.
bool SavedDiceScore(const Game& g, TallyCounts& tally);

// The points of the combinations in the tally: what the roll adds to the
// turn score.
int RollPoints(const TallyCounts& tally);

// How many dice show each face 1..6 (element 0 unused).
using FaceCounts = std::array<int16_t, 7>;

// The straight pattern of face counts c(1..6): the sum of c(f) * f * 10^(f-1),
// so 1-2-3-4-5 gives 54321 and a doubled FIVE carries (104321).
int32_t StraightPattern(const FaceCounts& counts);

// True after setting the tally entries of the straight `pattern` stands
// for; false, with the tally untouched, when it is none of the six.
bool MatchStraight(int32_t pattern, TallyCounts& tally);

// Points of tally counter 1..13 holding `value`: the one place the scoring
// values live. 0 for value 0, for the pair counters 4..6 and for any other
// counter number.
int TallyPoints(int counter, int value);

}  // namespace zorp
