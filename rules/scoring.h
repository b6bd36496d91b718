// The scoring rules as pure logic on G: whether a throw holds anything that
// scores (else it is a ZORP!), whether the dice marked SAVED are wholly
// scorable and which combinations they form (written into G.tally), and what
// each tally counter is worth. No screen output.
//
// The tally is all zero except between a successful SavedDiceScore and the
// score breakdown that applies it.
#pragma once

#include <array>
#include <cstdint>


namespace zorp {

// True when the dice in play hold at least one scoring combination, false
// for a ZORP!.
bool HasScoringDie();

// True when the dice in play and marked saved are wholly scorable, with
// their combinations in the tally; false when they are not (or none is
// marked), with the tally all zero. Expects the tally zero on entry. A die
// with a face outside 1..6 never scores.
bool SavedDiceScore();

// How many dice show each face 1..6 (element 0 unused).
using FaceCounts = std::array<int16_t, 7>;

// The straight pattern of face counts c(1..6): the sum of c(f) * f * 10^(f-1),
// so 1-2-3-4-5 gives 54321 and a doubled FIVE carries (104321).
int32_t StraightPattern(const FaceCounts& counts);

// True after setting the tally entries of the straight `pattern` stands
// for; false, with the tally untouched, when it is none of the six.
bool MatchStraight(int32_t pattern);

// All thirteen tally counters back to 0.
void ClearTally();

// Points of tally counter 1..13 holding `value`: the one place the scoring
// values live. 0 for value 0, for the pair counters 4..6 and for any other
// counter number.
int TallyPoints(int counter, int value);

}  // namespace zorp
