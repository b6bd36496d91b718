// The scoring rules: the throw check, the saved-dice check with the tally it
// fills and the points it is worth, the straights, and an exhaustive sweep
// over every set of one to six dice.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "rules/scoring.h"
#include "support/fixture.h"

namespace zorp::test {
namespace {

// Sets dice out in the fixture's game and runs the scoring rules on them, for tests that range
// from hand-written rows to sweeps over the possible sets. A test lays out faces, calls a rule and
// compares its verdict, and for saved dice also the counters and their points. The sweeps judge
// the rules against a separate search that shares no code with them. The tally lives in the
// fixture and keeps its counters between calls, so a loop that scores saved dice has to clear it
// before the next set.
class ScoringTest : public ZorpTest {
 protected:
  // Lays the faces out on locations 1.. in play; `marked` marks them saved.
  // The other locations are out of play.
  void Lay(const std::vector<int>& faces, bool marked) {
    // Locations count from 1 and the vector from 0, so location i takes faces[i - 1]. Lay({1, 5},
    // true) puts 1 and 5 on locations 1 and 2, in play and saved; locations 3 to 6 go out of play,
    // unmarked and with face 0, so nothing is left of an earlier layout.
    for (int i = 1; i <= 6; ++i) {
      const bool used = i <= static_cast<int>(faces.size());
      game.inPlay[i] = used;
      game.saved[i] = used && marked;
      game.face[i] = static_cast<int16_t>(used ? faces[i - 1] : 0);
    }
  }
  // The rules on the dice laid out, the saved-dice check into `tally`.
  bool HasScoringDie() const { return zorp::HasScoringDie(game); }
  bool SavedDiceScore() { return zorp::SavedDiceScore(game, tally); }
  void ClearTally() { tally.fill(0); }
  // Slot 0 is looked at too, though it is no counter, so a stray write there also shows.
  bool TallyIsZero() const {
    return std::all_of(tally.begin(), tally.end(), [](int16_t v) { return v == 0; });
  }
  // The counters are 1 to 13. {2, 2, 2, 1, 5} fills three of them: 100 for the 1, 50 for the 5 and
  // 200 for the triple make 350.
  int TallyTotal() const {
    int total = 0;
    for (int k = 1; k <= 13; ++k) total += TallyPoints(k, tally[k]);
    return total;
  }
  // Zero when a test starts, because gtest builds a new fixture object for each test.
  TallyCounts tally{};
};

using Tally13 = std::array<int16_t, 14>;

std::string Faces(const std::vector<int>& faces) {
  std::string s;
  for (int f : faces) s += std::to_string(f) + " ";
  return s;
}


TEST_F(ScoringTest, SavedDiceGiveTheirCombinationsAndPoints) {
  struct Case {
    std::vector<int> dice;
    bool scorable;
    std::vector<std::pair<Tally, int>> entries;  // every non-zero counter
    int points;
  };
  // A die that fits no combination sinks the whole set: {2, 2, 2, 3, 3, 1} gives nothing for its
  // triple and its 1, because the 3s are left over. Pair counters hold a face but bring no points,
  // so {1, 1, 5, 5} is 200 + 100 = 300. Four alike with a pair count as three pairs (500) unless
  // the pair is of 1s or 5s, which score on their own: {2, 2, 2, 2, 1, 1} is 400 + 200 = 600.
  const Case kCases[] = {
      {{}, false, {}, 0},
      {{1}, true, {{kSingleOnes, 1}}, 100},
      {{5}, true, {{kSingleFives, 1}}, 50},
      {{1, 5}, true, {{kSingleOnes, 1}, {kSingleFives, 1}}, 150},
      {{1, 1, 5, 5}, true, {{kSingleOnes, 2}, {kSingleFives, 2}, {kFirstPair, 1}, {kSecondPair, 5}}, 300},
      {{3}, false, {}, 0},
      {{1, 3}, false, {}, 0},
      {{2, 2, 3, 3}, false, {}, 0},
      {{2, 2, 2}, true, {{kFirstTriple, 2}}, 200},
      {{1, 1, 1}, true, {{kFirstTriple, 1}}, 1000},
      {{2, 2, 2, 1, 5}, true, {{kSingleOnes, 1}, {kSingleFives, 1}, {kFirstTriple, 2}}, 350},
      {{2, 2, 2, 1, 1, 5}, true, {{kSingleOnes, 2}, {kSingleFives, 1}, {kFirstPair, 1}, {kFirstTriple, 2}}, 450},
      {{2, 2, 2, 3, 3, 1}, false, {}, 0},
      {{2, 2, 2, 3, 3, 3}, true, {{kFirstTriple, 2}, {kSecondTriple, 3}}, 500},
      {{1, 1, 1, 5, 5, 5}, true, {{kFirstTriple, 1}, {kSecondTriple, 5}}, 1500},
      {{2, 2, 2, 2}, true, {{kFourOfAKind, 2}}, 400},
      {{1, 1, 1, 1}, true, {{kFourOfAKind, 1}}, 2000},
      {{2, 2, 2, 2, 1, 5}, true, {{kSingleOnes, 1}, {kSingleFives, 1}, {kFourOfAKind, 2}}, 550},
      {{5, 5, 5, 5, 5}, true, {{kFiveOfAKind, 5}}, 2000},
      {{1, 1, 1, 1, 1, 5}, true, {{kSingleFives, 1}, {kFiveOfAKind, 1}}, 4050},
      {{6, 6, 6, 6, 6, 2}, false, {}, 0},
      {{1, 1, 1, 1, 1, 1}, true, {{kSixOfAKind, 1}}, 8000},
      {{2, 2, 2, 2, 2, 2}, true, {{kSixOfAKind, 2}}, 1600},
      {{2, 2, 3, 3, 4, 4}, true, {{kThreePairs, 1}, {kFirstPair, 2}, {kSecondPair, 3}, {kThirdPair, 4}}, 500},
      {{1, 1, 5, 5, 3, 3}, true, {{kThreePairs, 1}, {kFirstPair, 1}, {kSecondPair, 3}, {kThirdPair, 5}}, 500},
      {{2, 2, 2, 2, 3, 3}, true, {{kThreePairs, 1}, {kFirstPair, 3}, {kSecondPair, 2}, {kThirdPair, 2}}, 500},
      {{1, 1, 1, 1, 3, 3}, true, {{kThreePairs, 1}, {kFirstPair, 3}, {kSecondPair, 1}, {kThirdPair, 1}}, 500},
      {{2, 2, 2, 2, 1, 1}, true, {{kSingleOnes, 2}, {kFirstPair, 1}, {kFourOfAKind, 2}}, 600},
      {{2, 2, 2, 2, 5, 5}, true, {{kSingleFives, 2}, {kFirstPair, 5}, {kFourOfAKind, 2}}, 500},
      {{1, 1, 1, 1, 5, 5}, true, {{kSingleFives, 2}, {kFirstPair, 5}, {kFourOfAKind, 1}}, 2100},
      {{5, 5, 5, 5, 1, 1}, true, {{kSingleOnes, 2}, {kFirstPair, 1}, {kFourOfAKind, 5}}, 1200},
      {{1, 2, 3, 4, 5}, true, {{kSmallStraight, 1}}, 1000},
      {{2, 3, 4, 5, 6}, true, {{kSmallStraight, 2}}, 1000},
      {{1, 2, 3, 4, 5, 6}, true, {{kLargeStraight, 1}}, 1500},
      {{1, 1, 2, 3, 4, 5}, true, {{kSmallStraight, 1}, {kSingleOnes, 1}}, 1100},
      {{1, 2, 3, 4, 5, 5}, true, {{kSmallStraight, 1}, {kSingleFives, 1}}, 1050},
      {{2, 3, 4, 5, 5, 6}, true, {{kSmallStraight, 2}, {kSingleFives, 1}}, 1050},
      {{1, 2, 2, 3, 4, 5}, false, {}, 0},
      {{2, 3, 4, 5, 6, 6}, false, {}, 0},
      // Order on the dice band does not matter.
      {{5, 3, 1, 4, 2}, true, {{kSmallStraight, 1}}, 1000},
      {{3, 2, 3, 2, 2, 2}, true, {{kThreePairs, 1}, {kFirstPair, 3}, {kSecondPair, 2}, {kThirdPair, 2}}, 500},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(Faces(c.dice));
    ClearTally();
    Lay(c.dice, true);
    EXPECT_EQ(SavedDiceScore(), c.scorable);
    // The expected tally starts at zero and takes just the listed entries, so a counter set
    // without being listed fails the comparison.
    Tally13 want{};
    for (const auto& [counter, value] : c.entries) want[counter] = static_cast<int16_t>(value);
    EXPECT_EQ(tally, want);
    EXPECT_EQ(TallyTotal(), c.points);
  }
}

TEST_F(ScoringTest, TallyPointsOfEveryCounter) {
  struct Case {
    int counter, value, points;
  };
  // What a value means depends on its counter: a number of dice for the singles, the lowest face
  // for the small straight, the face for sets of equal dice. Three alike are worth 100 times the
  // face, or 1000 for 1s, and a further die doubles that: five 3s are 300 x 2 x 2 = 1200. Counters
  // 0 and 14 lie just outside the range and must give 0.
  constexpr Case kCases[] = {
      {kSingleOnes, 1, 100},    {kSingleOnes, 2, 200},     {kSingleFives, 1, 50},
      {kSingleFives, 2, 100},   {kThreePairs, 1, 500},    {kFirstPair, 4, 0},
      {kSecondPair, 6, 0},      {kThirdPair, 1, 0},        {kSmallStraight, 1, 1000},
      {kSmallStraight, 2, 1000}, {kLargeStraight, 1, 1500}, {kFirstTriple, 1, 1000},
      {kFirstTriple, 6, 600},   {kSecondTriple, 3, 300},   {kFourOfAKind, 1, 2000},
      {kFourOfAKind, 6, 1200},  {kFiveOfAKind, 1, 4000},   {kFiveOfAKind, 3, 1200},
      {kSixOfAKind, 1, 8000},   {kSixOfAKind, 6, 4800},    {kSixOfAKind, 0, 0},
      {kSingleOnes, 0, 0},      {kThreePairs, 0, 0},       {0, 5, 0},
      {14, 5, 0},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(TallyPoints(c.counter, c.value), c.points) << c.counter << " = " << c.value;
}

TEST_F(ScoringTest, ThrowHoldsAScoringDie) {
  struct Case {
    std::vector<int> dice;
    bool scores;
  };
  // Two pairs alone do not score, so {2, 2, 4, 4} is false, while {3, 3, 4, 4, 6, 5} is true for
  // its 5 alone. Unlike the saved-dice check, leftover dice do no harm here.
  const Case kCases[] = {
      {{2, 2, 3, 3, 4, 4}, true},  // three pairs
      {{2, 2, 3, 3, 4, 6}, false}, {{2, 3, 4, 6, 6}, false}, {{6, 6, 6}, true},
      {{4, 6, 2, 3, 1, 6}, true},  {{3, 3, 4, 4, 6, 5}, true}, {{1}, true},
      {{5}, true},                 {{2}, false},               {{3}, false},
      {{4}, false},                {{6}, false},               {{2, 2, 4, 4}, false},
      {{3, 3, 3, 3}, true},        {{2, 3, 4, 6}, false},      {{}, false},
  };
  for (const Case& c : kCases) {
    Lay(c.dice, false);
    EXPECT_EQ(HasScoringDie(), c.scores) << Faces(c.dice);
    EXPECT_TRUE(TallyIsZero());
  }
}

TEST_F(ScoringTest, DiceOutOfPlayAreIgnored) {
  // Locations 1-3 were scored earlier in the turn: out of play, still marked
  // saved and still showing ONEs.
  Lay({1, 1, 1, 2, 3, 4}, true);
  // Leaves 2, 3 and 4 in play, which score nothing. Were the three 1s still counted, both checks
  // would see a triple.
  for (int i = 1; i <= 3; ++i) game.inPlay[i] = false;
  EXPECT_FALSE(HasScoringDie());
  EXPECT_FALSE(SavedDiceScore());
  EXPECT_TRUE(TallyIsZero());

  // And old marks on out-of-play dice that would spoil the set do not.
  Lay({2, 3, 5, 5, 5, 6}, true);
  // Leaves locations 3 to 5, three 5s: a triple worth 5 x 100 = 500.
  game.inPlay[1] = game.inPlay[2] = game.inPlay[6] = false;
  EXPECT_TRUE(HasScoringDie());
  EXPECT_TRUE(SavedDiceScore());
  EXPECT_EQ(tally[kFirstTriple], 5);
  EXPECT_EQ(TallyTotal(), 500);
  ClearTally();

  // Unmarked dice in play are not part of the saved set.
  Lay({1, 3, 4, 4, 6, 2}, true);
  // Only the 1 on location 1 stays marked, worth 100. The other five are in play and would make
  // the set unscorable if they were counted.
  for (int i = 2; i <= 6; ++i) game.saved[i] = false;
  EXPECT_TRUE(SavedDiceScore());
  EXPECT_EQ(TallyTotal(), 100);
}

TEST_F(ScoringTest, DieWithoutAFaceNeverScores) {
  // The 1 would score by itself, so the false result comes from the faceless die marked with it.
  // Below, three equal zeros must not pass for a triple.
  Lay({1, 0}, true);  // a die never thrown shows 0
  EXPECT_FALSE(SavedDiceScore());
  EXPECT_TRUE(TallyIsZero());
  Lay({0, 0, 0}, false);
  EXPECT_FALSE(HasScoringDie());
}

TEST_F(ScoringTest, StraightPatternsAreTheSixRunsExactly) {
  struct Case {
    std::vector<int> dice;
    int32_t pattern;
    Tally13 tally;  // what MatchStraight sets
  };
  // Takes the four counters a straight can touch, in this order; the others stay zero.
  auto row = [](int small, int large, int ones, int fives) {
    Tally13 t{};
    t[kSmallStraight] = static_cast<int16_t>(small);
    t[kLargeStraight] = static_cast<int16_t>(large);
    t[kSingleOnes] = static_cast<int16_t>(ones);
    t[kSingleFives] = static_cast<int16_t>(fives);
    return t;
  };
  // In these rows a pattern is the sum of count x face x 10^(face - 1). {1, 2, 3, 4, 5, 5} gives 1
  // + 20 + 300 + 4000 + 2 x 50000 = 104321. The sixth die of a small straight shows up as a single
  // 1 or 5.
  const Case kCases[] = {
      {{1, 2, 3, 4, 5, 6}, 654321, row(0, 1, 0, 0)}, {{1, 2, 3, 4, 5}, 54321, row(1, 0, 0, 0)},
      {{2, 3, 4, 5, 6}, 654320, row(2, 0, 0, 0)},    {{1, 2, 3, 4, 5, 5}, 104321, row(1, 0, 0, 1)},
      {{1, 1, 2, 3, 4, 5}, 54322, row(1, 0, 1, 0)},  {{2, 3, 4, 5, 5, 6}, 704320, row(2, 0, 0, 1)},
  };
  for (const Case& c : kCases) {
    std::array<int16_t, 7> counts{};
    for (int f : c.dice) ++counts[f];
    EXPECT_EQ(StraightPattern(counts), c.pattern) << Faces(c.dice);
    ClearTally();
    EXPECT_TRUE(MatchStraight(c.pattern, tally));
    EXPECT_EQ(tally, c.tally) << c.pattern;
  }
  ClearTally();
  tally[kFirstTriple] = 4;  // a miss leaves whatever is there
  const Tally13 before = tally;
  // By the same sum 54320 is the short run 2 to 5, 604321 has a gap at 5, and 3600000 is six 6s, a
  // value far too big for 16 bits.
  for (int32_t miss : {0, 54320, 654322, 104320, 604321, 3600000}) {
    EXPECT_FALSE(MatchStraight(miss, tally)) << miss;
    EXPECT_EQ(tally, before);
  }
}

// Every multiset of n faces, in non-decreasing order.
void ForEachSet(int n, const std::function<void(const std::vector<int>&)>& visit) {
  // Works like a counter whose digits never fall from left to right. For two dice it goes 1 1, 1
  // 2, up to 1 6 and then 2 2, which makes 21 sets; six dice make 462. Callers rely on the sorted
  // order when they compare a set with another list.
  std::vector<int> dice(n, 1);
  for (;;) {
    visit(dice);
    int i = n - 1;
    while (i >= 0 && dice[i] == 6) --i;
    if (i < 0) return;
    ++dice[i];
    // The dice to the right restart at the raised face, not at 1; otherwise the same set would
    // come round again in another order.
    for (int j = i + 1; j < n; ++j) dice[j] = dice[i];
  }
}

// The dice a tally says it scored, rebuilt from its counters alone.
std::vector<int> DiceClaimed(const Tally13& t) {
  // The singles hold how many dice there are, the other counters which face. Pair counters are
  // read only along with kThreePairs: in {1, 1, 5, 5} they name dice the singles have already
  // counted, and adding them would give eight dice.
  std::vector<int> d;
  auto add = [&](int face, int n) { d.insert(d.end(), n, face); };
  add(1, t[kSingleOnes]);
  add(5, t[kSingleFives]);
  if (t[kThreePairs] != 0)
    for (int k : {kFirstPair, kSecondPair, kThirdPair}) add(t[k], 2);
  if (t[kSmallStraight] != 0)
    for (int f = t[kSmallStraight]; f < t[kSmallStraight] + 5; ++f) add(f, 1);
  if (t[kLargeStraight] != 0)
    for (int f = 1; f <= 6; ++f) add(f, 1);
  if (t[kFirstTriple] != 0) add(t[kFirstTriple], 3);
  if (t[kSecondTriple] != 0) add(t[kSecondTriple], 3);
  if (t[kFourOfAKind] != 0) add(t[kFourOfAKind], 4);
  if (t[kFiveOfAKind] != 0) add(t[kFiveOfAKind], 5);
  if (t[kSixOfAKind] != 0) add(t[kSixOfAKind], 6);
  std::sort(d.begin(), d.end());
  return d;
}

// Whether the dice split wholly into scoring combinations, by trying every
// combination that could take the smallest face left.
bool SplitsIntoCombinations(std::vector<int> dice) {
  // No dice left means the split worked out. An empty set passed in from outside is therefore true
  // as well, unlike SavedDiceScore, so the sweeps begin with one die.
  if (dice.empty()) return true;
  std::sort(dice.begin(), dice.end());
  auto without = [&](const std::vector<int>& take, std::vector<int>& rest) {
    // Takes one die out of the copy for each face in `take`, so repeats need as many dice. After a
    // false return `rest` is half used up and must not be read.
    rest = dice;
    for (int f : take) {
      auto it = std::find(rest.begin(), rest.end(), f);
      if (it == rest.end()) return false;
      rest.erase(it);
    }
    return true;
  };
  // The smallest face has to go into some combination, so trying those that contain it is enough;
  // the recursion deals with the rest.
  const int f = dice[0];
  std::vector<std::vector<int>> combos = {{f, f, f}, {f, f, f, f}, {f, f, f, f, f},
                                          {f, f, f, f, f, f}, {1, 2, 3, 4, 5}, {2, 3, 4, 5, 6},
                                          {1, 2, 3, 4, 5, 6}};
  if (f == 1 || f == 5) combos.push_back({f});
  // The pairs can be compared side by side because the dice are sorted. Three pairs need all six
  // dice, so this can match only before anything has been taken.
  if (dice.size() == 6 && dice[0] == dice[1] && dice[2] == dice[3] && dice[4] == dice[5])
    combos.push_back(dice);  // three pairs, possibly two of them alike
  // A choice that leads nowhere is dropped and the next one tried. {1, 2, 3, 4, 5, 5} first takes
  // 1 to 5, and the 5 that is left then goes as a single.
  for (const auto& take : combos) {
    std::vector<int> rest;
    if (std::find(take.begin(), take.end(), f) != take.end() && without(take, rest) &&
        SplitsIntoCombinations(rest))
      return true;
  }
  return false;
}

TEST_F(ScoringTest, EverySetIsScoredWhollyOrNotAtAll) {
  for (int n = 1; n <= 6; ++n) {
    // ASSERT and return leave just the lambda, so the sweep goes on with the next set after a
    // failure or an unscorable set.
    ForEachSet(n, [&](const std::vector<int>& dice) {
      SCOPED_TRACE(Faces(dice));
      ClearTally();
      Lay(dice, true);
      const bool scorable = SavedDiceScore();
      ASSERT_EQ(scorable, SplitsIntoCombinations(dice));
      if (!scorable) {
        ASSERT_TRUE(TallyIsZero());
        return;
      }
      ASSERT_EQ(DiceClaimed(tally), dice);  // every die, each once
      ASSERT_GT(TallyTotal(), 0);
      ASSERT_LE(TallyTotal(), 8000);  // one scoring fits the breakdown's total
    });
  }
}

TEST_F(ScoringTest, OnlyTheSixRunSetsHaveAStraightPattern) {
  // Each run is written in rising order, as ForEachSet delivers its sets; in another order
  // std::find would miss it.
  const std::vector<std::vector<int>> runs = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5},
                                              {2, 3, 4, 5, 6},    {1, 2, 3, 4, 5, 5},
                                              {1, 1, 2, 3, 4, 5}, {2, 3, 4, 5, 5, 6}};
  // Five dice are the fewest a run can have. The sweep also shows that sums which carry into the
  // next digit, such as five 2s giving 100, never land on a run's pattern.
  for (int n = 5; n <= 6; ++n) {
    ForEachSet(n, [&](const std::vector<int>& dice) {
      std::array<int16_t, 7> counts{};
      for (int f : dice) ++counts[f];
      ClearTally();
      const bool run = std::find(runs.begin(), runs.end(), dice) != runs.end();
      EXPECT_EQ(MatchStraight(StraightPattern(counts), tally), run) << Faces(dice);
    });
  }
}

TEST_F(ScoringTest, ThrowCheckAgreesWithSomeSubsetScoring) {
  // A throw scores exactly when some non-empty choice of its dice is wholly
  // scorable.
  for (int n = 1; n <= 6; ++n) {
    ForEachSet(n, [&](const std::vector<int>& dice) {
      bool any = false;
      // Bit i of the mask picks dice[i], so six dice give the masks 1 to 63. Mask 0 is left out
      // because the empty choice would count as scorable. For {2, 3, 4, 5} the search ends at mask
      // 8, the 5 alone.
      for (int mask = 1; mask < (1 << n) && !any; ++mask) {
        std::vector<int> pick;
        for (int i = 0; i < n; ++i)
          if (mask & (1 << i)) pick.push_back(dice[i]);
        any = SplitsIntoCombinations(pick);
      }
      Lay(dice, false);
      EXPECT_EQ(HasScoringDie(), any) << Faces(dice);
    });
  }
}

}  // namespace
}  // namespace zorp::test
