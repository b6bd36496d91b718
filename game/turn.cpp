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
// The flow keeps the game at its last step boundary (GameInPlay) and copies
// it into G, the game as the dialogues draw it, at every step. While a
// tumble is shown the value after it waits aside, so that F9's changes
// reach both. Each prompt reads the player's name for the hand that plays
// the turn's steps (game/hand.h). The final-round notice waits for a
// person's key while anyone at the table is one; among computers alone it
// closes after the computer's pause.
#include "game/turn.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/screen.h"
#include "game/breakdown.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/hand.h"
#include "game/invariants.h"
#include "game/playscreen.h"
#include "game/selection.h"
#include "game/settings.h"
#include "game/state.h"
#include "kit/box.h"
#include "kit/layer.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "rules/machine.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "sound/music.h"

namespace zorp {

namespace {

// The game in play: its last step boundary, and the value after the step
// being shown when that step is drawn after the machine has decided it.
struct InPlay {
  Game now;
  Game* pending = nullptr;
  Hand hand = Hand::Person();  // of the turn's steps, from its last prompt
  bool oneTurn = false;        // PlayTurn: the turn's end is not shown
  bool turnOver = false;
};

InPlay* g_play = nullptr;
std::optional<EndedGame> g_ended;

// The game in play for as long as PlayGame runs, also when a key read
// throws.
class InPlayScope {
 public:
  explicit InPlayScope(const Game& start) {
    play_.now = start;
    g_play = &play_;
  }
  ~InPlayScope() { g_play = nullptr; }
  InPlayScope(const InPlayScope&) = delete;
  InPlayScope& operator=(const InPlayScope&) = delete;

 private:
  InPlay play_;
};

// The value after a step, aside while the step is shown.
class PendingScope {
 public:
  explicit PendingScope(Game& next) { g_play->pending = &next; }
  ~PendingScope() { g_play->pending = nullptr; }
  PendingScope(const PendingScope&) = delete;
  PendingScope& operator=(const PendingScope&) = delete;
};

void Show(const Game& game) { static_cast<Game&>(G) = game; }

// The step boundary reached: kept, and shown.
const Outcome& Reach(const Moved& next) {
  g_play->now = next.game;
  const Outcome& o = next.outcome;
  if (o.gameOver) g_ended = EndedGame{next.game, o.winner};
  if (g_play->oneTurn && (o.turnBegun || o.gameOver || next.game.step == Step::kNewPass)) {
    g_play->turnOver = true;
    G.players = next.game.players;
    G.overTheTop = next.game.overTheTop;
    return o;
  }
  Show(next.game);
  return o;
}

Outcome Apply(const Action& action) { return Reach(Advance(g_play->now, action)); }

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
  SetUpPlayScreen();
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
  G.diceRemaining = static_cast<int16_t>(inPlay);
  ShowTurnStatus(g.currentPlayer);
  G.diceRemaining = g.diceRemaining;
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
  SetUpPlayScreen();
  ShowDiceOf(g);
  g_play->hand = Hand::OfSeat(g.currentPlayer);
  if (g.step == Step::kPrompt && !g.firstThrow) ShowMarkerRowAsScored(g);
  if (g.step == Step::kPrompt) return;
  ShowScoreboard();
  ShowStatusAsPrompted(g);
  ShowPageZero();
}

void DrawTossPrompt(int p, bool must) {
  SetColours(kWhite, kGreen);
  DrawDoubleBox(kInstructionBox);
  PrintAt(11, 35, "Yo, " + NameTrimRight(p) + "!");
  if (must) {
    PrintAt(13, 26, "Press <T> to TOSS them bones!");
    return;
  }
  SetColours(kRed, kGreen);
  PrintAt(12, 18, "Press <^Q> to QUIT and keep this turn's points");
  SetColours(kWhite, kGreen);
  PrintAt(13, 25, "or press <T> to TOSS them bones!");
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
  Moved next = Advance(g_play->now, Do(Act::kThrow));
  {
    PendingScope aside(next.game);
    AnimateTumble(next.outcome.frames);
  }
  return Reach(next);
}

// The prompt, then what its answer asks for.
Outcome PromptStep() {
  const int p = g_play->now.currentPlayer;
  ShowScoreboard();
  ShowTurnStatus(p);
  ShowPageZero();
  g_play->hand = Hand::OfSeat(p);
  const TossAnswer answer = TossPrompt(p, g_play->hand);
  ClearInstructionArea();
  if (!PlayerPresent(p)) return Apply(Do(Act::kThrow));  // deleted meanwhile: the turn is lost
  if (answer == TossAnswer::kQuit) return Apply(Do(Act::kBank));
  if (answer == TossAnswer::kToss) return Throw();
  SetDice();
  return Apply(SetFaces(G.face));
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
  FinalRoundNotice(g_play->now.currentPlayer);
  return Apply(Do(Act::kClose));
}

// The step the game stands at, drawn and played to the next boundary.
Outcome PlayStep() {
  switch (g_play->now.step) {
    case Step::kNewPass: return Apply(Seed(SeedText(Sys().clock->Local())));
    case Step::kPrompt: return PromptStep();
    case Step::kSelection:
      SelectionLoop(g_play->hand);
      return Outcome{};  // the selection's end is the breakdown's step
    case Step::kBreakdown: return BreakdownStep();
    case Step::kZorp: return ZorpStep();
    case Step::kFinalRound: return FinalRoundStep();
    case Step::kOver: break;
  }
  return Outcome{};
}

}  // namespace

void PlayGame(Game start) {
  g_ended.reset();
  InPlayScope scope(start);
  Show(start);
  TakeUp(start);
  while (g_play->now.step != Step::kOver)
    if (PlayStep().turnBegun) BeginTurnScreen();
}

bool PlayTurn(int p) {
  InPlayScope scope(TurnOf(G, p));
  g_play->oneTurn = true;
  Show(g_play->now);
  BeginTurnScreen();
  Outcome last;
  while (!g_play->turnOver) last = PlayStep();
  return last.gameOver;
}

const Game* GameInPlay() { return g_play ? &g_play->now : nullptr; }

std::optional<EndedGame> TakeGameEnded() { return std::exchange(g_ended, std::nullopt); }

void ModifyGame(const Action& action) {
  if (g_play) {
    g_play->now = Advance(g_play->now, action).game;
    if (g_play->pending) *g_play->pending = Advance(*g_play->pending, action).game;
  }
  const Game shown = Advance(G, action).game;
  G.players = shown.players;
  G.winningScore = shown.winningScore;
}

namespace {
// The marks shown on the dice in play (a die scored earlier keeps its old
// mark, which the rules do not take).
std::array<bool, 7> MarksInPlay() {
  std::array<bool, 7> marks{};
  for (int i = 1; i <= 6; ++i) marks[i] = G.inPlay[i] && G.saved[i];
  return marks;
}
}  // namespace

void NoteMarks() {
  if (g_play && g_play->now.step == Step::kSelection) Apply(SetMarks(MarksInPlay()));
}

void NoteFacesSet() {
  if (g_play && g_play->now.step == Step::kSelection) Apply(SetFaces(G.face));
}

// The marks and their scoring are one step: marks refused stay out of the
// game in play until the error box has closed (NoteMarks).
bool AcceptMarks() {
  if (!g_play) return SavedDiceScore();
  const Moved scored = Advance(Advance(g_play->now, SetMarks(MarksInPlay())).game, Do(Act::kScore));
  if (scored.outcome.notScorable) return false;
  Reach(scored);
  return true;
}

TossAnswer TossPrompt(int p) { return TossPrompt(p, Hand::OfSeat(p)); }

TossAnswer TossPrompt(int p, Hand hand) {
  const bool must = MustThrow(G, p);
  TossAnswer answer;
  {
    Layer layer;
    ProgramSettings().helpNumber = must ? 1 : 2;
    DrawTossPrompt(p, must);
    layer.Show();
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

void FinalRoundNotice(int p) {
  const std::vector<std::string> lines = {
      "ATTENTION LAGGARDS!",
      " ",
      NameTrimRight(p) + " has gone over the top!",
      "All other players have one final shot",
      "at beating this rascal's score!",
      "This is your LAST TURN -- GO FOR IT!",
      " ",
      "press <any key> to continue",
  };
  PopupText(lines, "", "", {kWhite, kBlue}, TableAnyKey);
}

}  // namespace zorp
