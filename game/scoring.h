// The scoring rules as pure logic on G: whether a throw holds anything that
// scores (else it is a ZORP!), whether the dice marked SAVED are wholly
// scorable and which combinations they form (written into G.tally), and what
// each tally counter is worth. No screen output.
//
// Flags are -1 (true) and 0 (false). The tally is all zero except between a
// successful CheckSavedDice and the score breakdown that applies it.
#pragma once

#include <array>
#include <cstdint>

#include "game/state.h"

namespace zorp {

// -1 when the dice in play hold at least one scoring combination, 0 for a
// ZORP!. Rewrites the face counts.
Flag HasScoringDie();

// 0 when the dice in play and marked saved are wholly scorable, with their
// combinations in the tally; -1 when they are not (or none is marked), with
// the tally all zero. Expects the tally zero on entry. Rewrites the face
// counts. A die with a face outside 1..6 never scores.
Flag CheckSavedDice();

// The straight pattern of face counts c(1..6): the sum of c(f) * f * 10^(f-1),
// so 1-2-3-4-5 gives 54321 and a doubled FIVE carries (104321).
int32_t StraightPattern(const std::array<int16_t, 7>& counts);

// -1 after setting the tally entries of the straight `pattern` stands for;
// 0, with the tally untouched, when it is none of the six straights.
Flag MatchStraight(int32_t pattern);

// All thirteen tally counters back to 0.
void ClearTally();

// Points of tally counter 1..13 holding `value`: the one place the scoring
// values live. 0 for value 0, for the pair counters 4..6 and for any other
// counter number.
int TallyPoints(int counter, int value);

}  // namespace zorp
