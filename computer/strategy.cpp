// The computer's decisions: each one picks the plan for the situation, then
// asks that plan's turn program. Scores go into the programs in units of 50
// (every score of the game is a whole number of them), the points a last turn
// needs rounded up.
#include "computer/strategy.h"

#include "rules/game.h"
#include "rules/rules.h"
#include "computer/strategy_odds.h"
#include "computer/strategy_plans.h"
#include "computer/strategy_race.h"
#include "computer/strategy_race_table.h"
#include "computer/strategy_turn.h"

namespace zorp::strategy {

namespace {

enum class Plan { kPoints, kLastTurn, kRace };

// What one decision asks, and of which plan.
struct Ask {
  Plan plan = Plan::kPoints;
  bool onBoard = false;
  int t = 0;     // turn score, units
  int need = 0;  // last turn: units to bank in all
  int m = 0, a = 0, b = 0;  // race: seat order and scores, units
};

int FloorUnits(int32_t points) { return points >= 0 ? points / kUnit : -((-points + kUnit - 1) / kUnit); }
int CeilUnits(int32_t points) { return -FloorUnits(-points); }

// Units the seat must bank to end ahead of every other seat of the game
// (deleted ones too, as the winner is found among them all), a tie counted
// as the rules count it.
int LastTurnNeed(const Situation& s) {
  int need = -(1 << 30);
  for (int q = 1; q <= s.numPlayers && q <= 6; ++q) {
    if (q == s.me) continue;
    const int32_t beat = s.scores[q] + (TieGoesTo(q, s.me) == q ? 1 : 0);  // a tie q would take
    need = std::max(need, CeilUnits(beat - s.scores[s.me]));
  }
  return need;
}

// The one other seat still playing, or 0 when there are more or none.
int OnlyRival(const Situation& s) {
  int rival = 0;
  for (int q = 1; q <= s.numPlayers && q <= 6; ++q) {
    if (q == s.me || !s.present[q]) continue;
    if (rival != 0) return 0;
    rival = q;
  }
  return rival;
}

constexpr int32_t kRaceGame = kRaceWinning * kUnit;

Ask Choose(const Situation& s, Style style) {
  Ask ask;
  ask.onBoard = OnBoard(s.scores[s.me]);
  ask.t = FloorUnits(s.turnScore);
  const bool others = s.numPlayers > 1;
  if (s.lastTurn && others && style != Style::kForPoints) {
    ask.plan = Plan::kLastTurn;
    ask.need = LastTurnNeed(s);
    return ask;
  }
  const int rival = OnlyRival(s);
  ask.a = FloorUnits(s.scores[s.me]);
  ask.b = rival ? FloorUnits(s.scores[rival]) : 0;
  const bool race = style == Style::kToWin && !s.lastTurn && rival != 0 && s.overTheTop == 0 &&
                    s.winningScore == kRaceGame && RaceWins::Covers(ask.a, ask.b);
  if (race) {
    ask.plan = Plan::kRace;
    ask.m = s.me < rival ? 0 : 1;
  }
  return ask;
}

// The race turn in play, solved once per turn (its scores do not change).
const TurnTable& RaceTurn(const Ask& ask) {
  static TurnTable table;
  static size_t key = kRaceEntries;
  const size_t k = RaceWins::IndexOf(ask.m, ask.a, ask.b);
  if (k != key) {
    const Odds& odds = TheOdds();
    table.Solve(odds, RaceTurnTerms(RaceWins(kRaceTable), TheLastTurnPlan(), odds, ask.m, ask.a, ask.b));
    key = k;
  }
  return table;
}

bool MustThrow(const Situation& s) { return !MayStop(OnBoard(s.scores[s.me]), s.turnScore, s.diceToThrow); }

bool Banks(const Ask& ask, int dice) {
  switch (ask.plan) {
    case Plan::kLastTurn: return TheLastTurnPlan().Banks(ask.onBoard, dice, ask.t, ask.need);
    case Plan::kRace: return RaceTurn(ask).Banks(dice, ask.t);
    case Plan::kPoints: break;
  }
  return ThePointsPlan().Banks(ask.onBoard, dice, ask.t);
}

int BestOption(const Ask& ask, const Profile& p) {
  switch (ask.plan) {
    case Plan::kLastTurn: return TheLastTurnPlan().BestOption(ask.onBoard, p, ask.t, ask.need);
    case Plan::kRace: return RaceTurn(ask).BestOption(p, ask.t);
    case Plan::kPoints: break;
  }
  return ThePointsPlan().Table(ask.onBoard).BestOption(p, ask.t);
}

// The points plan's table for the turn: a player not on the board plays
// as one on it once his turn has reached 1,000.
const TurnTable& PointsTable(const Ask& ask) {
  return ThePointsPlan().Table(ask.onBoard || ask.t >= kMustThrowUnits);
}

// The worth of a state of the turn: dice to throw, turn score t in units.
Worth StateWorth(const Ask& ask, int dice, int t) {
  Worth w;
  w.points = PointsTable(ask).Value(dice, t);
  w.byChance = ask.plan != Plan::kPoints;
  if (ask.plan == Plan::kLastTurn) w.chance = TheLastTurnPlan().Chance(ask.onBoard, dice, t, ask.need);
  if (ask.plan == Plan::kRace) w.chance = RaceTurn(ask).Value(dice, t);
  return w;
}

}  // namespace

Worth ThrowWorth(const Situation& s, Style style) {
  const Ask ask = Choose(s, style);
  Worth w;
  w.points = PointsTable(ask).ThrowValue(s.diceToThrow, ask.t);
  w.byChance = ask.plan != Plan::kPoints;
  if (ask.plan == Plan::kLastTurn)
    w.chance = TheLastTurnPlan().ThrowChance(ask.onBoard, s.diceToThrow, ask.t, ask.need);
  if (ask.plan == Plan::kRace) w.chance = RaceTurn(ask).ThrowValue(s.diceToThrow, ask.t);
  return w;
}

Worth BankWorth(const Situation& s, Style style) {
  const Ask ask = Choose(s, style);
  Worth w;
  w.points = s.turnScore;
  w.byChance = ask.plan != Plan::kPoints;
  if (ask.plan == Plan::kLastTurn) w.chance = ask.t >= ask.need ? 1.0 : 0.0;
  if (ask.plan == Plan::kRace) w.chance = RaceTurn(ask).BankValue(ask.t);
  return w;
}

Worth KeepWorth(const Situation& s, int left, int32_t points, Style style) {
  const Ask ask = Choose(s, style);
  return StateWorth(ask, left, ask.t + points / kUnit);
}

std::array<int16_t, 7> FacesInPlay(const Game& g) {
  std::array<int16_t, 7> faces{};
  for (int i = 1; i <= 6; ++i) faces[i] = g.inPlay[i] ? g.face[i] : 0;
  return faces;
}

Situation SituationOf(const Game& g, int p) {
  Situation s;
  s.me = p;
  s.numPlayers = g.numPlayers;
  for (int q = 1; q <= 6; ++q) {
    s.scores[q] = g.players[q].score;
    s.present[q] = q <= g.numPlayers && PlayerPresent(g, q);
  }
  s.winningScore = g.winningScore;
  s.overTheTop = g.overTheTop;
  s.lastTurn = g.overTheTop != 0 && g.overTheTop != p;
  s.turnScore = g.turnScore;
  s.diceToThrow = g.diceRemaining;
  return s;
}

bool ShouldThrow(const Situation& s, Style style) {
  if (MustThrow(s)) return true;
  return !Banks(Choose(s, style), s.diceToThrow);
}

std::array<bool, 7> DiceToMark(const Situation& s, const std::array<int16_t, 7>& faces, Style style) {
  std::array<bool, 7> marks{};
  Counts thrown{};
  for (int i = 1; i <= 6; ++i)
    if (faces[i] >= 1 && faces[i] <= 6) ++thrown[faces[i]];
  const int dice = DiceIn(thrown);
  if (dice == 0) return marks;
  const Odds& odds = TheOdds();
  const Ask ask = Choose(s, style);
  const Offers offers = ask.plan == Plan::kRace ? Offers::kEvery : Offers::kBest;
  const Profile& p = odds.Profiles(dice, offers)[odds.ProfileOf(thrown, offers)];
  const int option = BestOption(ask, p);
  if (option < 0) return marks;
  Counts keep = odds.Keep(thrown, odds.OptionsOf(p, offers)[option]);
  for (int i = 1; i <= 6; ++i)
    if (faces[i] >= 1 && faces[i] <= 6 && keep[faces[i]] > 0) marks[i] = true, --keep[faces[i]];
  return marks;
}

double BestPointsPerTurn(bool onBoard) { return ThePointsPlan().TurnValue(onBoard); }

size_t PrepareTables() {
  Ask race;
  race.plan = Plan::kRace;
  return TheOdds().Bytes() + ThePointsPlan().Bytes() + TheLastTurnPlan().Bytes() + sizeof(kRaceTable) +
         RaceTurn(race).Bytes();
}

}  // namespace zorp::strategy
