// The computer player's decisions and the programs behind them: the odds of
// a throw against the game's own throw check, the turn program against a
// brute-force expectation, the proven top of a turn, the decisions a person
// can check by hand, the last turn, the race table as the fixed point of the
// game's turn program, and the marks the game accepts.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rules/rules.h"
#include "rules/scoring.h"
#include "rules/game.h"
#include "computer/strategy.h"
#include "computer/strategy_odds.h"
#include "computer/strategy_plans.h"
#include "computer/strategy_race.h"
#include "computer/strategy_race_table.h"
#include "computer/strategy_turn.h"
#include "support/fixture.h"

namespace zorp::test {
namespace {

using strategy::kUnit;
using strategy::Situation;
using strategy::Style;

// Lays out `faces` on locations first.. of g as the dice in play, the other
// locations out of play; `marks` (by location) marks dice saved.
void Lay(Game& g, const std::vector<int>& faces, const std::array<bool, 7>& marks = {}, int first = 1) {
  for (int i = 1; i <= 6; ++i) {
    const int k = i - first;
    const bool used = k >= 0 && k < static_cast<int>(faces.size());
    g.inPlay[i] = used;
    g.saved[i] = used && marks[i];
    g.face[i] = static_cast<int16_t>(used ? faces[k] : 0);
  }
}

// Points of the saved dice as the game scores them, -1 when refused.
int GamePoints(const Game& g) {
  TallyCounts tally{};
  if (!SavedDiceScore(g, tally)) return -1;
  return RollPoints(tally);
}

using StrategyTest = ZorpTest;

// Every sequence of `n` faces, as the dice of locations 1..n.
void EachThrow(int n, const std::function<void(const std::vector<int>&)>& visit) {
  std::vector<int> faces(n, 1);
  for (;;) {
    visit(faces);
    int i = 0;
    while (i < n && faces[i] == 6) faces[i++] = 1;
    if (i == n) return;
    ++faces[i];
  }
}

TEST_F(StrategyTest, OddsAgreeWithTheGamesThrowCheckOverEverySequence) {
  const strategy::Odds& odds = strategy::TheOdds();
  for (int n = 1; n <= 6; ++n) {
    double total = 0;
    for (const strategy::Profile& p : odds.Profiles(n)) total += p.chance;
    EXPECT_NEAR(total, 1.0, 1e-12) << n << " dice";
    int zorps = 0, sequences = 0;
    EachThrow(n, [&](const std::vector<int>& faces) {
      Lay(game, faces);
      ++sequences;
      if (!HasScoringDie(game)) ++zorps;
    });
    EXPECT_NEAR(odds.ZorpChance(n), static_cast<double>(zorps) / sequences, 1e-12) << n << " dice";
  }
  // By hand: two thirds of one die, 1,080 of the 46,656 throws of six.
  EXPECT_NEAR(odds.ZorpChance(1), 4.0 / 6, 1e-12);
  EXPECT_NEAR(odds.ZorpChance(6), 1080.0 / 46656, 1e-12);
}

// The expectation of a turn below turn score `stop`, worked out over every
// ordered throw and every set of dice marked, each priced by the game's
// saved-dice check; from `stop` on, the states are worth what the turn
// program under test says.
class BruteTurn {
 public:
  BruteTurn(const strategy::TurnTable& table, double zorpFirst, double zorpLater, int stop)
      : table_(table), zorp_{zorpFirst, zorpLater}, stop_(stop) {}

  double Value(int dice, int t) {
    if (t >= stop_) return table_.Value(dice, t);
    const double throwValue = Throw(dice, t);
    return table_.MayBank(dice, t) ? std::max(throwValue, table_.BankValue(t)) : throwValue;
  }

 private:
  double Throw(int dice, int t) {
    if (auto it = memo_.find({dice, t}); it != memo_.end()) return it->second;
    double sum = 0;
    int sequences = 0;
    EachThrow(dice, [&](const std::vector<int>& faces) {
      ++sequences;
      bool any = false;
      double best = t == 0 ? zorp_[0] : zorp_[1];  // nothing scorable: a ZORP!
      for (int mask = 1; mask < (1 << dice); ++mask) {
        const int points = Points(faces, mask);
        if (points < 0) continue;
        const int left = dice - __builtin_popcount(mask);
        const double v = Value(left == 0 ? 6 : left, t + points / kUnit);
        best = any ? std::max(best, v) : v;
        any = true;
      }
      sum += best;
    });
    return memo_[{dice, t}] = sum / sequences;
  }

  // The game's points for the dice of `mask`, asked once per multiset.
  int Points(const std::vector<int>& faces, int mask) {
    static constexpr int kPower[7] = {0, 1, 7, 49, 343, 2401, 16807};
    int code = 0;
    for (size_t i = 0; i < faces.size(); ++i)
      if (mask & (1 << i)) code += kPower[faces[i]];
    int& points = points_[code];
    if (points == kUnknown) {
      std::vector<int> kept;
      for (size_t i = 0; i < faces.size(); ++i)
        if (mask & (1 << i)) kept.push_back(faces[i]);
      Game laid;
      Lay(laid, kept, {false, true, true, true, true, true, true});
      points = GamePoints(laid);
    }
    return points;
  }

  static constexpr int kUnknown = -2;
  const strategy::TurnTable& table_;
  double zorp_[2];
  int stop_;
  std::map<std::pair<int, int>, double> memo_;
  std::vector<int> points_ = std::vector<int>(7 * 16807, kUnknown);
};

void ExpectBruteForce(const strategy::TurnTable& table, double zorpFirst, double zorpLater, int stop) {
  BruteTurn brute(table, zorpFirst, zorpLater, stop);
  for (int t = 1; t < stop; ++t)
    for (int dice = 1; dice <= 6; ++dice)
      EXPECT_NEAR(table.Value(dice, t), brute.Value(dice, t), 1e-9) << dice << " dice at " << t * kUnit;
  EXPECT_NEAR(table.Value(6, 0), brute.Value(6, 0), 1e-9) << "the whole turn";
}

TEST_F(StrategyTest, TurnProgramsMatchABruteForceExpectation) {
  const strategy::PointsPlan& points = strategy::ThePointsPlan();
  ExpectBruteForce(points.Table(true), -kFirstRollZorp, 0, 10);
  ExpectBruteForce(points.Table(false), -kFirstRollZorp, 0, 10);
  // A race turn from 9,400 against 9,500 crosses 10,000, where fewer points
  // can be worth more (9,950 banked, the other to play, against 10,000 and
  // the other's last turn): every option is weighed there.
  const strategy::RaceWins wins(strategy::kRaceTable);
  const strategy::Odds& odds = strategy::TheOdds();
  strategy::TurnTerms terms = strategy::RaceTurnTerms(wins, strategy::TheLastTurnPlan(), odds, 0, 188, 190);
  const double zorpFirst = terms.zorpFirst, zorpLater = terms.zorpLater;
  strategy::TurnTable race;
  race.Solve(odds, std::move(terms));
  ExpectBruteForce(race, zorpFirst, zorpLater, 14);
}

TEST_F(StrategyTest, BankingIsBestFromTheProvenTurnScoreOn) {
  const strategy::Odds& odds = strategy::TheOdds();
  const strategy::PointsPlan& plan = strategy::ThePointsPlan();
  double worst = 0;
  for (int n = 1; n <= 6; ++n) worst = std::max(worst, odds.MeanBestPoints(n) / odds.ZorpChance(n));
  EXPECT_EQ(plan.BankFrom(), static_cast<int>(std::ceil(worst / kUnit)));
  EXPECT_EQ(plan.BankFrom() * kUnit, 19100);  // six dice: 441.65 / 0.023148 = 19,079 points
  // The throw, worked out from the solved states above, never beats the
  // bank there; the last turn score at which any throw does is far below.
  const strategy::TurnTable& on = plan.Table(true);
  int lastThrow = 0;
  for (int t = 0; t < on.Levels(); ++t)
    for (int n = 1; n <= 5; ++n) {
      if (t >= plan.BankFrom()) {
        EXPECT_LE(on.ThrowValue(n, t), t * kUnit + 1e-9) << n << " dice at " << t * kUnit;
      }
      if (on.ThrowValue(n, t) > t * kUnit) lastThrow = std::max(lastThrow, t * kUnit);
    }
  EXPECT_EQ(lastThrow, 3550);  // five dice
}

TEST_F(StrategyTest, TheSixDiceBandIsWideEnough) {
  const strategy::TurnTable& on = strategy::ThePointsPlan().Table(true);
  strategy::TurnTerms wider;
  wider.levels = 2 * on.Levels();
  wider.bankFrom = strategy::ThePointsPlan().BankFrom();
  wider.zorpFirst = -kFirstRollZorp;
  for (int t = 0; t <= wider.levels + strategy::kMaxGainUnits; ++t) wider.bank.push_back(1.0 * t * kUnit);
  strategy::TurnTable table;
  table.Solve(strategy::TheOdds(), wider);
  for (int t = 0; t < wider.bankFrom; t += 7)
    for (int n = 1; n <= 6; ++n) EXPECT_NEAR(on.Value(n, t), table.Value(n, t), 1e-9) << n << " dice at " << t;
}

// A situation of the first seat of a game, scores and turn in points.
Situation Seat1(int32_t mine, int32_t theirs, int32_t turn, int dice, int32_t winning = 10000) {
  Situation s;
  s.me = 1;
  s.numPlayers = 2;
  s.scores = {0, mine, theirs};
  s.present = {false, true, true};
  s.winningScore = winning;
  s.turnScore = turn;
  s.diceToThrow = dice;
  return s;
}

struct DecisionCase {
  const char* what;
  Situation situation;
  Style style;
  bool throws;
};

TEST_F(StrategyTest, DecisionsAPersonCanCheck) {
  const DecisionCase kCases[] = {
      {"one die at 300: a scoring die brings six fresh dice", Seat1(3000, 2000, 300, 1), Style::kForPoints, true},
      {"one die at 350", Seat1(3000, 2000, 350, 1), Style::kForPoints, false},
      {"six dice, however much is at stake", Seat1(3000, 2000, 15000, 6), Style::kForPoints, true},
      {"six dice, playing to win", Seat1(9000, 2000, 4000, 6), Style::kToWin, true},
      {"not on the board at 950", Seat1(0, 2000, 950, 1), Style::kToWin, true},
      {"on the board at 950 with one die", Seat1(500, 2000, 950, 1), Style::kForPoints, false},
      {"not on the board at 1,000 with one die", Seat1(0, 2000, 1000, 1), Style::kForPoints, false},
      // The other needs 50 points to go over the top: 1,000 banked leaves
      // him a near certain lead, so the computer throws on (for points it
      // would bank at 400 with three dice).
      {"the other at 9,950", Seat1(5000, 9950, 1000, 3), Style::kToWin, true},
      {"the other at 9,950, for points", Seat1(5000, 9950, 1000, 3), Style::kForPoints, false},
      // Both at 0 with 1,000 in hand and four dice: in a game to 10,000 the
      // race banks it; a game to 50,000 is played for points, which throw on.
      {"both at 0, 1,000 with four dice, to 10,000", Seat1(0, 0, 1000, 4), Style::kToWin, false},
      {"both at 0, 1,000 with four dice, to 50,000", Seat1(0, 0, 1000, 4, 50000), Style::kToWin, true},
  };
  for (const DecisionCase& c : kCases) EXPECT_EQ(strategy::ShouldThrow(c.situation, c.style), c.throws) << c.what;
}

// Four dice thrown with a ONE and a FIVE already saved (150 in hand): a
// player not yet on the board (0 points is not on it) keeps the ONE alone
// for the better chance of reaching 1,000; one on it keeps both.
TEST_F(StrategyTest, MarksAPersonCanCheck) {
  struct Case {
    const char* what;
    Situation situation;
    std::array<int16_t, 7> faces;
    const char* marks;  // by location: S saved
  };
  const Case kCases[] = {
      {"at 0 points", Seat1(0, 2000, 150, 4), {0, 1, 2, 2, 5, 0, 0}, "S....."},
      {"at 50 points", Seat1(50, 2000, 150, 4), {0, 1, 2, 2, 5, 0, 0}, "S..S.."},
  };
  for (Case c : kCases) {
    c.situation.numPlayers = 3;  // three players: it plays for points
    c.situation.present[3] = true;
    const std::array<bool, 7> marks = strategy::DiceToMark(c.situation, c.faces);
    std::string shown;
    for (int i = 1; i <= 6; ++i) shown += marks[i] ? 'S' : '.';
    EXPECT_EQ(shown, c.marks) << c.what;
  }
}

TEST_F(StrategyTest, OneDieAtThreeHundredByHand) {
  // A ONE or a FIVE brings six fresh dice at 400 or 350 points; a throw is
  // worth a sixth of each, the rest is a ZORP!.
  const strategy::PointsPlan& plan = strategy::ThePointsPlan();
  for (int t : {300, 350}) {
    const int u = t / kUnit;
    const double byHand = (plan.Value(true, 6, u + 2) + plan.Value(true, 6, u + 1)) / 6;
    EXPECT_NEAR(plan.ThrowValue(true, 1, u), byHand, 1e-9);
  }
  EXPECT_NEAR(plan.ThrowValue(true, 1, 6), 320.01, 0.01);
  EXPECT_NEAR(plan.ThrowValue(true, 1, 7), 334.84, 0.01);
}

TEST_F(StrategyTest, TheLastTurnOnSmallCases) {
  const strategy::LastTurnPlan& last = strategy::TheLastTurnPlan();
  const strategy::Odds& odds = strategy::TheOdds();
  // Six dice with 50 points to find: a throw that scores with fewer than
  // six dice banks; the 360 throws of three pairs of 2, 3, 4 or 6 must keep
  // all six and throw again, the 1,080 ZORP!s lose.
  const double six = (46656.0 - 1080 - 360) / (46656 - 360);
  EXPECT_NEAR(last.Chance(true, 6, 0, 1), six, 1e-9);
  // One die 100 short: a ONE or a FIVE, then six fresh dice that need at most 50.
  EXPECT_NEAR(last.Chance(true, 1, 0, 2), 2 * six / 6, 1e-9);
  // Already ahead by 300: only a ZORP! on the first throw loses; ahead by
  // 600 even that wins.
  EXPECT_NEAR(last.Chance(true, 6, 0, -6), 1 - odds.ZorpChance(6), 1e-12);
  EXPECT_EQ(last.Chance(true, 6, 0, -12), 1.0);
  // Not on the board a player needs at least 1,000 to bank at all.
  EXPECT_EQ(last.Chance(false, 6, 0, 1), last.Chance(true, 6, 0, 20));
  // The decision: bank once ahead, not before.
  const DecisionCase kCases[] = {
      {"300 behind, 250 in hand", Seat1(9000, 9300, 250, 3), Style::kToWin, true},
      {"300 behind, 350 in hand", Seat1(9000, 9300, 350, 3), Style::kToWin, false},
      {"a tie goes to the second seat", Seat1(9000, 9300, 300, 3), Style::kToWin, true},
  };
  for (DecisionCase c : kCases) {
    c.situation.lastTurn = true;
    c.situation.overTheTop = 2;
    EXPECT_EQ(strategy::ShouldThrow(c.situation, c.style), c.throws) << c.what;
  }
  Situation second = Seat1(9300, 9000, 300, 3);
  second.me = 2, second.lastTurn = true, second.overTheTop = 1;
  EXPECT_FALSE(strategy::ShouldThrow(second, Style::kToWin)) << "a tie is the second seat's";
}

TEST_F(StrategyTest, TheRaceTableIsTheFixedPointOfTheGamesTurnProgram) {
  const strategy::RaceWins wins(strategy::kRaceTable);
  const strategy::Odds& odds = strategy::TheOdds();
  int checked = 0;
  for (int m = 0; m < 2; ++m)
    for (int a = strategy::kRaceFloor; a < strategy::kRaceWinning; a += 13)
      for (int b = strategy::kRaceFloor; b < strategy::kRaceWinning; b += 17) {
        strategy::TurnTable turn;
        turn.Solve(odds, strategy::RaceTurnTerms(wins, strategy::TheLastTurnPlan(), odds, m, a, b));
        EXPECT_NEAR(turn.Value(6, 0), wins.At(m, a, b), 1e-6) << m << " " << a << " " << b;
        ++checked;
      }
  EXPECT_GT(checked, 200);
  // The first seat wins 53% of games between two computers.
  EXPECT_NEAR(wins.At(0, 0, 0), 0.530, 0.001);
}

TEST_F(StrategyTest, MarksAreSetsOfDiceInPlayThatTheGameScores) {
  const Situation kSituations[] = {Seat1(3000, 2000, 0, 6), Seat1(0, 9950, 600, 6), Seat1(9000, 9300, 0, 6)};
  for (Situation s : kSituations)
    for (int n = 1; n <= 6; ++n)
      EachThrow(n, [&](const std::vector<int>& faces) {
        if (!std::is_sorted(faces.begin(), faces.end())) return;  // every multiset once
        for (int first : {1, 7 - n}) {
          Lay(game, faces, {}, first);
          const bool zorp = !HasScoringDie(game);
          std::array<int16_t, 7> shown{};
          for (int i = 1; i <= 6; ++i) shown[i] = game.inPlay[i] ? game.face[i] : 0;
          s.diceToThrow = n;
          const std::array<bool, 7> marks = strategy::DiceToMark(s, shown);
          for (int i = 1; i <= 6; ++i) EXPECT_TRUE(!marks[i] || game.inPlay[i]) << "a die out of play marked";
          Lay(game, faces, marks, first);
          if (zorp) {
            EXPECT_EQ(GamePoints(game), -1) << "marks after a ZORP!";
          } else {
            EXPECT_GT(GamePoints(game), 0) << "marks the game refuses";
          }
        }
      });
}

TEST_F(StrategyTest, ItThrowsWheneverTheGamesRulesSayItMust) {
  game.numPlayers = 2;
  game.winningScore = 10000;
  game.players[1].name = "COMPUTER";
  game.players[2].name = "  ANN   ";
  const int32_t kScores[] = {-500, 0, 50, 9000};
  const int32_t kTurns[] = {0, 950, 1000, 2500};
  for (int32_t score : kScores)
    for (int32_t turn : kTurns)
      for (int dice = 1; dice <= 6; ++dice) {
        game.players[1].score = score, game.turnScore = turn, game.diceRemaining = static_cast<int16_t>(dice);
        if (MustThrow(game, 1)) {
          EXPECT_TRUE(strategy::ShouldThrow(strategy::SituationOf(game, 1))) << score << " " << turn;
        }
        if (!MustThrow(game, 1) && turn > 0) {
          game.overTheTop = 2;  // a last turn far behind cannot bank
          game.players[2].score = 20000;
          EXPECT_TRUE(strategy::ShouldThrow(strategy::SituationOf(game, 1)));
          game.overTheTop = 0, game.players[2].score = 0;
        }
      }
}

}  // namespace
}  // namespace zorp::test
