// The turn engine: passes over the players, the turn's states, and the
// three dialogues of its own (the throw prompt, the ZORP! box and the
// final-round notice). What a turn is worth and costs comes from the rules
// (rules/rules.h); the turn's own flags live in a Turn for as long as it
// runs.
//
// A turn, state by state:
//   start   turn values reset, screen flip, play screen set up, fresh dice
//   prompt  scoreboard and status on page 0, then the throw prompt; a player
//           found absent right after it loses the turn, whatever he pressed
//   throw   the dice thrown (or set by hand with Insert); none scores: ZORP!
//   score   selection until scorable, breakdown, six fresh dice when all six
//           have been scored, screen flip, back to the prompt
//   bank    the turn score posted; the first score to reach the winning
//           score starts the final round (or, alone, ends the game)
//
// Each prompt reads the player's name for the hand that plays the step
// (game/hand.h): a computer's step shows what a person's does, its keys
// coming one a pause. The final-round notice waits for a person's key while
// anyone at the table is one; among computers alone it closes after the
// computer's pause, so that their game runs to the winner's announcement.
//
// A pass over the players in which nobody can play (every player deleted
// and nobody over the top) ends the game as if the order had come round:
// there is no one left to wait for, and the hot keys stay available only
// while someone is playing.
#include "game/turn.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/breakdown.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/hand.h"
#include "game/invariants.h"
#include "game/playscreen.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "rules/scoring.h"
#include "game/selection.h"
#include "game/state.h"
#include "platform/keys.h"
#include "sound/music.h"
#include "platform/platform.h"
#include "console/screen.h"
#include "kit/box.h"
#include "kit/layer.h"

namespace zorp {

namespace {

// The flags of the turn in progress.
struct Turn {
  int player;
  Hand hand = Hand::Person();  // of the step in play, from the prompt's reading
  bool firstThrow = true;  // no throw of this turn has been scored yet
  bool over = false;
  bool endsGame = false;   // a lone player banked the winning score
};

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

// Posts the turn's points. The first score to reach the winning score
// starts the final round, or, for a lone player, ends the game at once.
void Bank(Turn& turn) {
  const int p = turn.player;
  BankTurnScore(p);
  turn.over = true;
  if (G.players[p].score < G.winningScore || G.overTheTop != 0) return;
  if (G.numPlayers <= 1) {
    turn.endsGame = true;
    return;
  }
  FinalRoundNotice(p);
  G.overTheTop = static_cast<int16_t>(p);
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

// The throw (or the dice set by hand) and what follows it: a ZORP! that
// ends the turn, or a scoring after which the prompt comes again.
void ThrowAndScore(Turn& turn, TossAnswer answer) {
  if (answer == TossAnswer::kSetDice)
    SetDice();
  else
    RollDice();
  if (!HasScoringDie()) {
    if (turn.firstThrow) ChargeFirstThrowZorp(turn.player);
    ZorpBox(turn.firstThrow, turn.hand);
    turn.over = true;
    return;
  }
  SelectionLoop(turn.hand);
  ScoreSavedDice(turn.player, turn.hand);
  turn.firstThrow = false;
  if (G.diceRemaining == 0) ResetDice();
  ScreenFlip();
}

// One step of the turn: the prompt, then what the answer asks for.
void TurnStep(Turn& turn) {
  ShowScoreboard();
  ShowTurnStatus(turn.player);
  ShowPageZero();
  turn.hand = Hand::OfSeat(turn.player);
  const TossAnswer answer = TossPrompt(turn.player, turn.hand);
  ClearInstructionArea();
  if (!PlayerPresent(turn.player))
    turn.over = true;  // deleted meanwhile: the turn's points are lost
  else if (answer == TossAnswer::kQuit)
    Bank(turn);
  else
    ThrowAndScore(turn, answer);
}

// One pass over the players; true when the game is over.
bool PlayPass() {
  const int count = std::min<int>(G.numPlayers, 6);
  bool anyTurn = false;
  for (int p = 1; p <= count; ++p) {
    if (p == G.overTheTop) return true;  // the order came round to him
    if (!PlayerPresent(p)) continue;
    anyTurn = true;
    G.currentPlayer = static_cast<int16_t>(p);
    if (PlayTurn(p)) return true;
  }
  return !anyTurn;  // nobody left who could take a turn
}

}  // namespace

void SeedFromClock() { SeedRandom(SeedText(Sys().clock->Local())); }

bool PlayTurn(int p) {
  Turn turn{p};
  G.turnScore = 0;
  ScreenFlip();
  SetUpPlayScreen();
  ResetDice();
  while (!turn.over) TurnStep(turn);
  return turn.endsGame;
}

void PlayGame() {
  G.overTheTop = 0;
  do SeedFromClock();
  while (!PlayPass());
}

TossAnswer TossPrompt(int p) { return TossPrompt(p, Hand::OfSeat(p)); }

TossAnswer TossPrompt(int p, Hand hand) {
  const bool must = MustThrow(p);
  TossAnswer answer;
  {
    Layer layer;
    G.helpNumber = must ? 1 : 2;
    DrawTossPrompt(p, must);
    layer.Show();
    answer = ReadTossAnswer(must, hand);
  }
  G.helpNumber = 0;
  return answer;
}

void ZorpBox(bool firstThrow, Hand hand) {
  G.helpNumber = 5;
  {
    Layer layer;
    if (G.sound && firstThrow) PlayMusic(kZorpTune);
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
  G.helpNumber = 0;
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
