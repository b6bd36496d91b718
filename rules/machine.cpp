// The turn machine's steps. Each handler works on its own copy of the game
// and fills in the outcome; Advance refuses what a step does not take.
//
// The tumble draws exactly as the dice have always been thrown: every die
// in play gets a face in every frame it is still rolling; from frame 16 on
// each frame first draws one number -12..12, and a location 1..6 stops that
// die (it keeps the face of the frame before). A frame in which no die in
// play is rolling any more ends the throw before it is shown.
#include "rules/machine.h"

#include "rules/counts.h"
#include "rules/given_away.h"
#include "rules/random.h"
#include "rules/rules.h"

namespace zorp {

namespace {

bool ValidLocation(int i) { return i >= 1 && i <= 6; }

// A fresh set shows faces 1 to 6, and they are its face values: the dice
// set by hand and left with Ctrl+Q before the last die count with the face
// they show, not with one from an earlier throw.
void FreshDice(Game& g) {
  g.diceRemaining = 6;
  for (int i = 1; i <= 6; ++i) {
    g.inPlay[i] = true;
    g.saved[i] = false;
    g.face[i] = static_cast<int16_t>(i);
  }
}

// The prompt comes: whose hand plays it and its steps is settled now (a
// rename through F9 counts from the seat's next prompt on).
void EnterPrompt(Game& g) {
  g.step = Step::kPrompt;
  g.computersTurn = PlayedByComputer(g, g.currentPlayer);
}

void BeginTurn(Game& g, int p, Outcome& out) {
  g.currentPlayer = static_cast<int16_t>(p);
  g.turnScore = 0;
  g.firstThrow = true;
  FreshDice(g);
  EnterPrompt(g);
  out.turnBegun = true;
}

void EndGame(Game& g, Outcome& out) {
  g.step = Step::kOver;
  out.gameOver = true;
  out.winner = Winner(g);
}

// The order from seat `from` on: the player over the top ends the game when
// it comes round to him, the next present player takes his turn; past the
// last seat a new pass is due, or the game ends when nobody could play.
void MoveOn(Game& g, int from, bool anyTurn, Outcome& out) {
  const int count = std::min<int>(g.numPlayers, 6);
  for (int p = from; p <= count; ++p) {
    if (p == g.overTheTop) return EndGame(g, out);
    if (PlayerPresent(g, p)) return BeginTurn(g, p, out);
  }
  if (!anyTurn) return EndGame(g, out);
  g.step = Step::kNewPass;
}

void EndTurn(Game& g, Outcome& out) { MoveOn(g, g.currentPlayer + 1, true, out); }

std::vector<Frame> Tumble(Game& g) {
  std::array<bool, 7> rolling{};
  rolling.fill(true);
  auto anyRolling = [&] {
    for (int i = 1; i <= 6; ++i)
      if (g.inPlay[i] && rolling[i]) return true;
    return false;
  };
  std::vector<Frame> frames;
  for (int frame = 1; frame <= kMaxFrames; ++frame) {
    if (frame >= kFirstStopFrame) {
      const int stop = RandomRange(g.rng, -12, 12);
      if (ValidLocation(stop)) rolling[stop] = false;
      if (!anyRolling()) break;
    }
    Frame drawn{};
    for (int i = 1; i <= 6; ++i)
      if (g.inPlay[i] && rolling[i]) drawn[i] = g.face[i] = RandomRange(g.rng, 1, 6);
    frames.push_back(drawn);
  }
  return frames;
}

// A step entered: its effect made as it begins (WithEntryEffect).
void Enter(Game& g, Step step) {
  g.step = step;
  g = WithEntryEffect(g);
}

// After the dice have their faces: a ZORP! box (its charge made) or the
// selection.
void Thrown(Game& g, Outcome& out) {
  out.zorp = !HasScoringDie(g);
  Enter(g, out.zorp ? Step::kZorp : Step::kSelection);
}

void SetFacesInPlay(Game& g, const std::array<int16_t, 7>& faces) {
  for (int i = 1; i <= 6; ++i)
    if (g.inPlay[i]) g.face[i] = faces[i];
}

void Prompt(Game& g, const Action& a, Outcome& out) {
  if (!PlayerPresent(g, g.currentPlayer)) return EndTurn(g, out);  // deleted meanwhile
  if (a.act == Act::kThrow) {
    out.frames = Tumble(g);
    return Thrown(g, out);
  }
  if (a.act == Act::kSetDice) {
    SetFacesInPlay(g, a.faces);
    return Thrown(g, out);
  }
  Game banked = g;
  BankTurnScore(banked, g.currentPlayer);
  if (banked.players[g.currentPlayer].score < g.winningScore || g.overTheTop != 0) {
    g = banked;
    return EndTurn(g, out);
  }
  if (g.numPlayers <= 1) {
    g = banked;
    return EndGame(g, out);
  }
  Enter(g, Step::kFinalRound);  // the bank posted before the notice
}

void Selection(Game& g, const Action& a, Outcome& out) {
  if (a.act == Act::kMarks) {
    g.diceRemaining = 0;
    for (int i = 1; i <= 6; ++i) {
      if (!g.inPlay[i]) continue;
      g.saved[i] = a.marks[i];
      if (!g.saved[i]) ++g.diceRemaining;
    }
  } else if (a.act == Act::kSetDice) {
    SetFacesInPlay(g, a.faces);
  } else {
    out.tally = {};
    out.notScorable = !SavedDiceScore(g, out.tally);
    if (out.notScorable) return;
    out.points = RollPoints(out.tally);
    Enter(g, Step::kBreakdown);  // its points added before its lines
  }
}

// The breakdown's key: its dice leave play.
void Breakdown(Game& g, Outcome& out) {
  for (int i = 1; i <= 6; ++i)
    if (g.inPlay[i] && g.saved[i]) g.inPlay[i] = false;
  g.firstThrow = false;
  out.freshDice = g.diceRemaining == 0;
  if (out.freshDice) FreshDice(g);
  EnterPrompt(g);
}

void Modify(Game& g, const Action& a) {
  if (a.act == Act::kWinningScore) {
    g.winningScore = a.points;
    return;
  }
  Player& player = g.players[a.player];
  if (a.act == Act::kRename) {
    player.name = a.text;
    return;
  }
  player.name = std::string(8, ' ');  // a deleted seat's score goes with it
  player.score = 0;
}

bool Modification(Act act) { return act == Act::kRename || act == Act::kDelete || act == Act::kWinningScore; }

// What the rules allow of an action's content, the step aside.
bool ContentAllowed(const Game& g, const Action& a) {
  switch (a.act) {
    case Act::kBank: return MayBank(g);
    case Act::kMarks: return MarksAllowed(g, a.marks);
    case Act::kSetDice: return FacesAllowed(g, a.faces);
    case Act::kWinningScore: return WinningScoreAllowed(g, a.points);
    case Act::kRename: return a.player >= 1 && a.player <= g.numPlayers && NameAllowed(a.text);
    case Act::kDelete: return MayDelete(g, a.player);
    default: return true;
  }
}

bool Takes(Step step, Act act) {
  switch (step) {
    case Step::kNewPass: return act == Act::kSeed;
    case Step::kPrompt: return act == Act::kThrow || act == Act::kSetDice || act == Act::kBank;
    case Step::kSelection: return act == Act::kMarks || act == Act::kSetDice || act == Act::kScore;
    case Step::kBreakdown:
    case Step::kZorp:
    case Step::kFinalRound: return act == Act::kClose;
    case Step::kOver: return false;
  }
  return false;
}

}  // namespace

Moved Advance(const Game& game, const Action& a) {
  Moved next{game, {}};
  Game& g = next.game;
  Outcome& out = next.outcome;
  const bool modification = Modification(a.act);
  out.accepted = (modification || Takes(g.step, a.act)) && ContentAllowed(g, a);
  if (!out.accepted) return next;
  if (modification) {
    Modify(g, a);
    return next;
  }
  switch (g.step) {
    case Step::kNewPass:
      SeedRandom(g.rng, a.text);
      MoveOn(g, 1, false, out);
      break;
    case Step::kPrompt: Prompt(g, a, out); break;
    case Step::kSelection: Selection(g, a, out); break;
    case Step::kBreakdown: Breakdown(g, out); break;
    case Step::kZorp: EndTurn(g, out); break;
    case Step::kFinalRound:
      g.overTheTop = g.currentPlayer;
      out.finalRound = true;
      EndTurn(g, out);
      break;
    case Step::kOver: break;
  }
  AddGivenAway(game, a, next.game, out);
  CountForRecords(game, a, next.game, out);
  return next;
}

TallyCounts MarkedTally(const Game& game) {
  TallyCounts tally{};
  SavedDiceScore(game, tally);
  return tally;
}

Game WithEntryEffect(const Game& game) {
  Game g = game;
  const int p = g.currentPlayer;
  switch (g.step) {
    case Step::kZorp:
      if (g.firstThrow) ChargeFirstThrowZorp(g, p);
      break;
    case Step::kFinalRound: BankTurnScore(g, p); break;
    case Step::kBreakdown: g.turnScore = AddScore(g.turnScore, RollPoints(MarkedTally(g))); break;
    default: break;
  }
  return g;
}

Game TurnOf(const Game& game, int p) {
  Game g = game;
  Outcome ignored;
  BeginTurn(g, p, ignored);
  return g;
}

Game NewGame(const std::array<std::string, 7>& names, int count, int32_t winningScore) {
  Game g;
  g.numPlayers = static_cast<int16_t>(count);
  g.winningScore = winningScore;
  for (int p = 1; p <= 6; ++p) {
    if (p <= count) g.players[p].name = names[p];  // seats past the count stay empty
    g.players[p].number = static_cast<int16_t>(p);
  }
  return g;
}

Action Seed(const std::string& text) {
  Action a;
  a.act = Act::kSeed;
  a.text = text;
  return a;
}

Action Do(Act act) {
  Action a;
  a.act = act;
  return a;
}

Action SetMarks(const std::array<bool, 7>& marks) {
  Action a;
  a.act = Act::kMarks;
  a.marks = marks;
  return a;
}

Action SetFaces(const std::array<int16_t, 7>& faces) {
  Action a;
  a.act = Act::kSetDice;
  a.faces = faces;
  return a;
}

}  // namespace zorp
