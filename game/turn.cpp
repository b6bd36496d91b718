// The game's flow on the turn machine (rules/machine.h): the machine
// decides every step, the flow draws it, collects the keys (a person's or
// the computer's hand) and hands them over; the three dialogues of the turn
// itself (the throw prompt, the ZORP! box and the final-round notice) are
// here too.
//
// A turn, step by step:
//   begun       screen flip, play screen set up, fresh dice
//   prompt      scoreboard and status on page 0, then the throw prompt; a
//               player found absent right after it loses the turn, whatever
//               he pressed
//   throw       the tumble the machine drew, frame by frame (or the dice
//               set by hand with Insert); none scores: the ZORP! box
//   selection   marks until a scorable set, then the breakdown; six fresh
//               dice when all six have been scored, screen flip, prompt
//   bank        the turn score posted; the first score to reach the winning
//               score brings the final-round notice (or, alone, the end)
//
// The flow keeps the game at its last step boundary (GameInPlay), and each
// dialogue draws the value it is given from there. While a tumble is shown
// the value after it waits aside, so that F9's changes reach both. Each
// prompt is played by the hand the machine settled as it came, and so are
// the turn's steps after it (game/hand.h). The final-round notice waits for a
// person's key while anyone at the table is one; among computers alone it
// closes after the computer's pause.
#include "game/turn.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "computer/coach.h"
#include "computer/strategy.h"
#include "console/screen.h"
#include "game/breakdown.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/hand.h"
#include "game/invariants.h"
#include "game/playscreen.h"
#include "game/selection.h"
#include "game/settings.h"
#include "input/clickmap.h"
#include "kit/box.h"
#include "kit/layer.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "rules/machine.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "sound/music.h"

namespace zorp {

// The game in play: its last step boundary, and the value after the step
// being shown when that step is drawn after the machine has decided it.
struct InPlay {
  Game now;
  Game* pending = nullptr;
  Hand hand = Hand::Person();  // of the turn's steps, from its last prompt
  bool oneTurn = false;        // PlayTurn: the turn's end is not shown
  bool turnOver = false;
};

namespace {

InPlay* g_play = nullptr;
std::optional<EndedGame> g_ended;

// The value after a step, aside while the step is shown.
class PendingScope {
 public:
  explicit PendingScope(Game& next) { g_play->pending = &next; }
  ~PendingScope() { g_play->pending = nullptr; }
  PendingScope(const PendingScope&) = delete;
  PendingScope& operator=(const PendingScope&) = delete;
};

// The step boundary reached: kept.
const Outcome& Reach(const Moved& next) {
  g_play->now = next.game;
  const Outcome& o = next.outcome;
  if (o.gameOver) g_ended = EndedGame{next.game, o.winner};
  if (g_play->oneTurn && (o.turnBegun || o.gameOver || next.game.step == Step::kNewPass)) g_play->turnOver = true;
  return o;
}

// A person's choice carries what it gives away against the coach's best;
// the computer's seat counts nothing.
Action Weighed(Action a, const Game& g) {
  if (g_play->hand.computer()) return a;
  if (g.step == Step::kPrompt) a.gives = coach::PromptGivesAway(g, a.act == Act::kBank);
  if (g.step == Step::kSelection && a.act == Act::kScore) a.gives = coach::ScoringGivesAway(g);
  return a;
}

Outcome Apply(const Action& action) { return Reach(Advance(g_play->now, action)); }
Outcome ApplyWeighed(const Action& action) { return Apply(Weighed(action, g_play->now)); }

// The player keeps seeing the old picture on the page above while page 0 is
// rebuilt; the prompt state shows page 0 again. The written page is set on
// its own, so drawing goes to page 0 even if no page above is left.
void ScreenFlip() {
  int above = TheConsole().shown() + 1;
  CopyPage(TheConsole().shown(), above);
  SetPages(0, kUnchanged);
  SetPages(kUnchanged, above);
}

void ShowPageZero() {
  SetPages(0, 0);
}

void BeginTurnScreen() {
  ScreenFlip();
  SetUpPlayScreen(g_play->now);
  ResetDice();
}

// The dice of a game taken up again as they stood: faces in play, blanks
// out of play, and the SAVED marks while the selection or its breakdown is
// on.
void ShowDiceOf(const Game& g) {
  const bool marks = g.step == Step::kSelection || g.step == Step::kBreakdown;
  for (int i = 1; i <= 6; ++i) {
    if (!g.inPlay[i]) {
      BlankDie(i);
      continue;
    }
    ShowFace(i, g.face[i]);
    if (!marks || !g.saved[i]) continue;
    SetColours(kWhite, kMagenta);
    PrintAt(kMarkerRow, kFrameColumn[i], kSavedMarker);
  }
}

// The turn status as the last prompt left it: the dice remaining were all
// the dice in play then (the marks since have not been shown there).
void ShowStatusAsPrompted(const Game& g) {
  int inPlay = 0;
  for (int i = 1; i <= 6; ++i) inPlay += g.inPlay[i] ? 1 : 0;
  ShowTurnStatus(g, g.currentPlayer, inPlay);
}

// A prompt after a scoring: the marker row as the breakdown cleared it,
// right after the turn status (its blanks in that colour).
void ShowMarkerRowAsScored(const Game& g) {
  ShowTurnStatus(g, g.currentPlayer, g.diceRemaining);
  ClearMarkerRow();
}

// A game taken up again at a step boundary: the play screen as the step
// left it. A prompt draws its own scoreboard and status.
void TakeUp(const Game& g) {
  if (g.step == Step::kNewPass || g.step == Step::kOver) return;
  ScreenFlip();
  SetUpPlayScreen(g);
  ShowDiceOf(g);
  g_play->hand = Hand::OfTurn(g_play->now);
  if (g.step == Step::kPrompt && !g.firstThrow) ShowMarkerRowAsScored(g);
  if (g.step == Step::kPrompt) return;
  ShowScoreboard(g);
  ShowStatusAsPrompted(g);
  ShowPageZero();
}

// The throw prompt's lines under the greeting: the throw alone when it
// must be taken, else banking or throwing.
struct PromptLine {
  int row, col;
  Colours colours;
  const char* text;
};
constexpr PromptLine kMustThrowLines[] = {{13, 26, {kWhite, kGreen}, "Press <T> to TOSS them bones!"}};
constexpr PromptLine kMayBankLines[] = {
    {12, 18, {kRed, kGreen}, "Press <^Q> to QUIT and keep this turn's points"},
    {13, 25, {kWhite, kGreen}, "or press <T> to TOSS them bones!"},
};

std::span<const PromptLine> TossPromptLines(bool must) {
  if (must) return kMustThrowLines;
  return kMayBankLines;
}

void DrawTossPrompt(const Game& g, bool must) {
  SetColours(kWhite, kGreen);
  DrawDoubleBox(kInstructionBox);
  PrintAt(11, 35, "Yo, " + NameTrimRight(g, g.currentPlayer) + "!");
  for (const PromptLine& line : TossPromptLines(must)) {
    SetColours(line.colours);
    PrintAt(line.row, line.col, line.text);
  }
}

// The keys the prompt's lines name, clicked as those keys (the greeting's
// name is never one).
ClickAreas TossPromptKeys(bool must) {
  ClickAreas areas;
  for (const PromptLine& line : TossPromptLines(must)) AddKeyNames(areas, line.row, line.col, line.text);
  return areas;
}

TossAnswer ReadTossAnswer(bool must, Hand hand) {
  for (;;) {
    int key = GameKey(KeyAsk::kThrowPrompt, hand);
    if (key == 'T' || key == 't') return TossAnswer::kToss;
    if (key == kInsert) return TossAnswer::kSetDice;
    if (key == kCtrlQ && !must) return TossAnswer::kQuit;
  }
}

// The throw the machine drew, shown frame by frame.
Outcome Throw() {
  Moved next = Advance(g_play->now, Weighed(Do(Act::kThrow), g_play->now));
  {
    PendingScope aside(next.game);
    AnimateTumble(next.outcome.frames);
  }
  return Reach(next);
}

// The prompt, then what its answer asks for.
Outcome PromptStep() {
  const Game& now = g_play->now;
  const int p = now.currentPlayer;
  ShowScoreboard(now);
  ShowTurnStatus(now, p, now.diceRemaining);
  ShowPageZero();
  g_play->hand = Hand::OfTurn(now);
  const TossAnswer answer = TossPrompt(now, g_play->hand);
  ClearInstructionArea();
  if (!PlayerPresent(now, p)) return Apply(Do(Act::kThrow));  // deleted meanwhile: the turn is lost
  if (answer == TossAnswer::kQuit) return ApplyWeighed(Do(Act::kBank));
  if (answer == TossAnswer::kToss) return Throw();
  return ApplyWeighed(SetFaces(SetDice(now)));
}

Outcome BreakdownStep() {
  ShowBreakdown(g_play->now, g_play->hand);
  const Outcome outcome = Apply(Do(Act::kClose));
  if (outcome.freshDice) ResetDice();
  ScreenFlip();
  return outcome;
}

// The box shows over the game with its charge made.
Outcome ZorpStep() {
  ZorpBox(g_play->now.firstThrow, g_play->hand);
  return Apply(Do(Act::kClose));
}

// The notice shows over the game with its bank posted.
Outcome FinalRoundStep() {
  FinalRoundNotice(g_play->now);
  return Apply(Do(Act::kClose));
}

// The step the game stands at, drawn and played to the next boundary.
Outcome PlayStep() {
  switch (g_play->now.step) {
    case Step::kNewPass: return Apply(Seed(SeedText(Sys().clock->Local())));
    case Step::kPrompt: return PromptStep();
    case Step::kSelection:
      SelectionLoop(g_play->now, g_play->hand);
      return Outcome{};  // the selection's end is the breakdown's step
    case Step::kBreakdown: return BreakdownStep();
    case Step::kZorp: return ZorpStep();
    case Step::kFinalRound: return FinalRoundStep();
    case Step::kOver: break;
  }
  return Outcome{};
}

}  // namespace

GameInPlayScope::GameInPlayScope(const Game& start) : play_(std::make_unique<InPlay>()), outer_(g_play) {
  play_->now = start;
  g_play = play_.get();
}

GameInPlayScope::~GameInPlayScope() { g_play = outer_; }

Game PlayGame(Game start) {
  strategy::PrepareTables();  // a few milliseconds now, so that no decision of the game waits for them
  g_ended.reset();
  GameInPlayScope scope(start);
  TakeUp(start);
  while (g_play->now.step != Step::kOver)
    if (PlayStep().turnBegun) BeginTurnScreen();
  return g_play->now;
}

namespace {

// The game in play handed back as it stands when the turn ends or a key
// read throws.
class TurnHandedBack {
 public:
  explicit TurnHandedBack(Game& out) : out_(out) {}
  ~TurnHandedBack() { out_ = g_play->now; }
  TurnHandedBack(const TurnHandedBack&) = delete;
  TurnHandedBack& operator=(const TurnHandedBack&) = delete;

 private:
  Game& out_;
};

}  // namespace

bool PlayTurn(Game& game, int p) {
  game = TurnOf(game, p);
  GameInPlayScope scope(game);
  TurnHandedBack back(game);
  g_play->oneTurn = true;
  BeginTurnScreen();
  Outcome last;
  while (!g_play->turnOver) last = PlayStep();
  return last.gameOver;
}

const Game* GameInPlay() { return g_play ? &g_play->now : nullptr; }

std::optional<EndedGame> TakeGameEnded() { return std::exchange(g_ended, std::nullopt); }

void ModifyGame(const Action& action) {
  if (!g_play) return;
  g_play->now = Advance(g_play->now, action).game;
  if (g_play->pending) *g_play->pending = Advance(*g_play->pending, action).game;
}

void NoteMarks(const Game& shown) {
  if (g_play && g_play->now.step == Step::kSelection) Apply(SetMarks(MarksInPlay(shown)));
}

Game NoteFacesSet(const Game& shown, const std::array<int16_t, 7>& faces) {
  if (!g_play) return Advance(shown, SetFaces(faces)).game;
  const Moved set = Advance(g_play->now, SetFaces(faces));
  if (g_play->now.step == Step::kSelection) Reach(set);
  return g_play->now;
}

// The marks and their scoring are one step: marks refused stay out of the
// game in play until the error box has closed (NoteMarks).
std::optional<Game> AcceptMarks(const Game& shown) {
  const Game& from = g_play ? g_play->now : shown;
  const Game marked = Advance(from, SetMarks(MarksInPlay(shown))).game;
  const Moved scored = Advance(marked, g_play ? Weighed(Do(Act::kScore), marked) : Do(Act::kScore));
  if (scored.outcome.notScorable) return std::nullopt;
  if (g_play) Reach(scored);
  return scored.game;
}

TossAnswer TossPrompt(const Game& g) { return TossPrompt(g, Hand::OfSeat(g, g.currentPlayer)); }

TossAnswer TossPrompt(const Game& g, Hand hand) {
  const bool must = !MayBank(g);
  TossAnswer answer;
  {
    Layer layer;
    ProgramSettings().helpNumber = must ? 1 : 2;
    DrawTossPrompt(g, must);
    layer.Show();
    const ClickAreas keys = TossPromptKeys(must);
    answer = ReadTossAnswer(must, hand);
  }
  ProgramSettings().helpNumber = 0;
  return answer;
}

void ZorpBox(bool firstThrow, Hand hand) {
  ProgramSettings().helpNumber = 5;
  {
    Layer layer;
    if (ProgramSettings().sound && firstThrow) PlayMusic(kZorpTune);
    SetColours(kWhite, kRed);
    DrawDoubleBox(kInstructionBox);
    if (firstThrow) {
      PrintAt(11, 28, "ZORP!  on your first roll --");
      PrintAt(12, 31, "you loose 500 points!");
    } else {
      PrintAt(11, 37, "ZORP!");
      PrintAt(12, 23, "Your score for this turn is FLUSHED!");
    }
    PrintAt(13, 23, "Press <any key> to pass on the dice!");
    layer.Show();
    GameAnyKey(hand);
  }
  ProgramSettings().helpNumber = 0;
}

void FinalRoundNotice(const Game& g) {
  const std::vector<std::string> lines = {
      "ATTENTION LAGGARDS!",
      " ",
      NameTrimRight(g, g.currentPlayer) + " has gone over the top!",
      "All other players have one final shot",
      "at beating this rascal's score!",
      "This is your LAST TURN -- GO FOR IT!",
      " ",
      "press <any key> to continue",
  };
  PopupText(lines, "", "", {kWhite, kBlue}, [&g] { TableAnyKey(g); });
}

}  // namespace zorp
