// Scoring: the checks count the faces of the dice they look at, on their
// own stack, then read the counts. The saved-dice check tries the exact straight sets first, then takes the
// faces one by one from 1 to 6, keeping a left-over count of dice no
// combination has claimed; the marked set is scorable when none is left over.
#include "rules/scoring.h"


namespace zorp {

namespace {

// The six straights, by pattern number, and the tally entries each sets.
struct StraightRow {
  int32_t pattern;
  int16_t small;  // small straight counter: 1 for 1-5, 2 for 2-6
  int16_t large;  // large straight counter
  int16_t ones;   // a ONE beside the run, scored singly
  int16_t fives;  // a FIVE beside the run, scored singly
};
constexpr StraightRow kStraights[] = {
    {654321, 0, 1, 0, 0},  // 1 2 3 4 5 6
    {54321, 1, 0, 0, 0},   // 1 2 3 4 5
    {654320, 2, 0, 0, 0},  // 2 3 4 5 6
    {104321, 1, 0, 0, 1},  // 1 2 3 4 5 5
    {54322, 1, 0, 1, 0},   // 1 1 2 3 4 5
    {704320, 2, 0, 0, 1},  // 2 3 4 5 5 6
};

// Base points of three of a kind of face f; four, five and six of a kind
// double it each time.
int TriplePoints(int f) { return f == 1 ? 1000 : 100 * f; }

// Counts the faces of the dice in play (and, when `savedOnly`, marked
// saved) into `faces`, which starts at zero. Gives back how many dice were
// looked at, faces outside 1..6 included: those are never claimed by a
// combination.
int CountFaces(const Game& g, bool savedOnly, FaceCounts& faces) {
  int dice = 0;
  for (int i = 1; i <= 6; ++i) {
    if (!g.inPlay[i] || (savedOnly && !g.saved[i])) continue;
    ++dice;
    if (g.face[i] >= 1 && g.face[i] <= 6) ++faces[g.face[i]];
  }
  return dice;
}

// What the face-by-face pass keeps between faces.
struct Pass {
  int leftOver = 0;
  int pairs = 0;
};

void ScorePair(int f, Pass& pass, TallyCounts& t) {
  if (f == 1) t[kSingleOnes] = 2, pass.leftOver -= 2;
  if (f == 5) t[kSingleFives] = 2, pass.leftOver -= 2;
  ++pass.pairs;
  if (pass.pairs == 1) t[kFirstPair] = static_cast<int16_t>(f);
  if (pass.pairs == 2) t[kSecondPair] = static_cast<int16_t>(f);
  if (pass.pairs == 3) {
    // Three pairs take all six dice; ONEs or FIVEs among them no longer
    // score singly.
    t[kThirdPair] = static_cast<int16_t>(f);
    t[kThreePairs] = 1;
    t[kSingleOnes] = 0;
    t[kSingleFives] = 0;
    pass.leftOver = 0;
  }
}

void ScoreFace(int f, int c, Pass& pass, TallyCounts& t) {
  const auto face = static_cast<int16_t>(f);
  switch (c) {
    case 6: t[kSixOfAKind] = face, pass.leftOver = 0; break;
    case 5: t[kFiveOfAKind] = face, pass.leftOver -= 5; break;
    case 4: t[kFourOfAKind] = face, pass.leftOver -= 4; break;
    case 3:
      t[t[kFirstTriple] == 0 ? kFirstTriple : kSecondTriple] = face;
      pass.leftOver -= 3;
      break;
    case 2: ScorePair(f, pass, t); break;
    case 1:
      if (f == 1) t[kSingleOnes] = 1, pass.leftOver -= 1;
      if (f == 5) t[kSingleFives] = 1, pass.leftOver -= 1;
      break;  // a single 2, 3, 4 or 6 stays left over
    default: break;
  }
}

// Four of a kind beside a pair that does not score by itself is worth more
// to the player as three pairs (the four counts as two of them).
void FourAndPairAsThreePairs(Pass& pass, TallyCounts& t) {
  const int pair = t[kFirstPair];
  if (pass.pairs != 1 || t[kFourOfAKind] == 0 || pair == 1 || pair == 5) return;
  t[kThreePairs] = 1;
  t[kSecondPair] = t[kFourOfAKind];
  t[kThirdPair] = t[kFourOfAKind];
  t[kFourOfAKind] = 0;
  pass.leftOver = 0;
}

}  // namespace

bool HasScoringDie(const Game& g) {
  FaceCounts c{};
  CountFaces(g, false, c);
  if (c[1] > 0 || c[5] > 0) return true;  // every straight holds a ONE or a FIVE
  int pairs = 0;
  for (int f = 1; f <= 6; ++f) {
    if (c[f] >= 3) return true;
    if (c[f] == 2 && ++pairs == 3) return true;
  }
  return false;
}

bool SavedDiceScore(const Game& g, TallyCounts& t) {
  FaceCounts faces{};
  Pass pass;
  pass.leftOver = CountFaces(g, true, faces);
  if (pass.leftOver == 0) return false;  // nothing marked
  if (pass.leftOver >= 5 && MatchStraight(StraightPattern(faces), t)) return true;
  for (int f = 1; f <= 6; ++f)
    if (faces[f] != 0) ScoreFace(f, faces[f], pass, t);  // a face no die shows adds nothing
  FourAndPairAsThreePairs(pass, t);
  if (pass.leftOver == 0) return true;
  t.fill(0);
  return false;
}

int32_t StraightPattern(const FaceCounts& counts) {
  int32_t pattern = 0, power = 1;
  for (int f = 1; f <= 6; ++f, power *= 10) pattern += counts[f] * f * power;
  return pattern;
}

bool MatchStraight(int32_t pattern, TallyCounts& tally) {
  for (const StraightRow& row : kStraights) {
    if (row.pattern != pattern) continue;
    // Only the entries the row names; the rest of the tally is already 0.
    if (row.small != 0) tally[kSmallStraight] = row.small;
    if (row.large != 0) tally[kLargeStraight] = row.large;
    if (row.ones != 0) tally[kSingleOnes] = row.ones;
    if (row.fives != 0) tally[kSingleFives] = row.fives;
    return true;
  }
  return false;
}

int RollPoints(const TallyCounts& tally) {
  int total = 0;
  for (int k = 1; k <= 13; ++k) total += TallyPoints(k, tally[k]);
  return total;
}

int TallyPoints(int counter, int value) {
  if (value == 0) return 0;
  switch (counter) {
    case kSingleOnes: return 100 * value;
    case kSingleFives: return 50 * value;
    case kThreePairs: return 500;
    case kSmallStraight: return 1000;
    case kLargeStraight: return 1500;
    case kFirstTriple:
    case kSecondTriple: return TriplePoints(value);
    case kFourOfAKind: return 2 * TriplePoints(value);
    case kFiveOfAKind: return 4 * TriplePoints(value);
    case kSixOfAKind: return 8 * TriplePoints(value);
    default: return 0;  // the pair counters record faces only
  }
}

}  // namespace zorp
