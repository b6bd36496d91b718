// The turn engine: passes over the players, the turn's states, and the
// three dialogues of its own (the throw prompt, the ZORP! box and the
// final-round notice).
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
#include "game/invariants.h"
#include "game/playscreen.h"
#include "game/random.h"
#include "game/scoring.h"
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

// Adds without leaving the 32-bit range.
int32_t AddScore(int32_t score, int64_t points) {
  int64_t sum = static_cast<int64_t>(score) + points;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

// Posts the turn's points. The first score to reach the winning score
// starts the final round, or, for a lone player, ends the game at once.
void Bank(int p) {
  Player& player = G.players[p];
  player.score = AddScore(player.score, G.turnScore);
  G.endOfTurn = kTrue;
  if (player.score < G.winningScore || G.overTheTop != 0) return;
  if (G.numPlayers <= 1) {
    G.gameOver = kTrue;
    return;
  }
  FinalRoundNotice(p);
  G.overTheTop = static_cast<int16_t>(p);
}

void DrawTossPrompt(int p, bool must) {
  SetColours(15, 2);
  DrawDoubleBox(10, 15, 14, 66);
  PrintAt(11, 35, "Yo, " + NameTrimRight(p) + "!");
  if (must) {
    PrintAt(13, 26, "Press <T> to TOSS them bones!");
    return;
  }
  SetColours(4, 2);
  PrintAt(12, 18, "Press <^Q> to QUIT and keep this turn's points");
  SetColours(15, 2);
  PrintAt(13, 25, "or press <T> to TOSS them bones!");
}

TossAnswer ReadTossAnswer(bool must) {
  for (;;) {
    int key = GameKey();
    if (key == 'T' || key == 't') return TossAnswer::kToss;
    if (key == kInsert) return TossAnswer::kSetDice;
    if (key == kCtrlQ && !must) return TossAnswer::kQuit;
  }
}

// The throw (or the dice set by hand) and what follows it: a ZORP! that
// ends the turn, or a scoring after which the prompt comes again.
void ThrowAndScore(int p, TossAnswer answer) {
  if (answer == TossAnswer::kSetDice)
    SetDice();
  else
    RollDice();
  if (HasScoringDie() == kFalse) {
    ZorpBox(p, G.firstRoll == kTrue);
    G.endOfTurn = kTrue;
    return;
  }
  SelectionLoop();
  ScoreSavedDice(p);
  G.firstRoll = kFalse;
  if (G.diceRemaining == 0) ResetDice();
  ScreenFlip();
}

}  // namespace

bool MustThrow(int p) {
  if (G.diceRemaining == 6) return true;
  return G.players[p].score <= 0 && G.turnScore < kMustThrowBelow;
}

void SeedFromClock() { SeedRandom(SeedText(Sys().clock->Local())); }

void PlayTurn(int p) {
  G.endOfTurn = kFalse;
  G.firstRoll = kTrue;
  G.turnScore = 0;
  ScreenFlip();
  SetUpPlayScreen();
  ResetDice();
  while (G.endOfTurn != kTrue) {
    ShowScoreboard();
    ShowTurnStatus(p);
    ShowPageZero();
    TossAnswer answer = TossPrompt(p);
    ClearInstructionArea();
    if (!PlayerPresent(p)) {
      G.endOfTurn = kTrue;  // deleted meanwhile: the turn's points are lost
    } else if (answer == TossAnswer::kQuit) {
      Bank(p);
    } else {
      ThrowAndScore(p, answer);
    }
  }
}

void PlayGame() {
  G.overTheTop = 0;
  G.gameOver = kFalse;
  for (;;) {
    SeedFromClock();
    const int count = std::min<int>(G.numPlayers, 6);
    bool anyTurn = false;
    for (int p = 1; p <= count && G.gameOver != kTrue; ++p) {
      if (p == G.overTheTop) {
        G.gameOver = kTrue;
      } else if (PlayerPresent(p)) {
        anyTurn = true;
        G.currentPlayer = static_cast<int16_t>(p);
        PlayTurn(p);
      }
    }
    if (!anyTurn) G.gameOver = kTrue;  // nobody left who could take a turn
    if (G.gameOver == kTrue) return;
  }
}

TossAnswer TossPrompt(int p) {
  GameScreen(1);
  const bool must = MustThrow(p);
  G.helpNumber = must ? 1 : 2;
  DrawTossPrompt(p, must);
  GameScreen(2);
  TossAnswer answer = ReadTossAnswer(must);
  GameScreen(3);
  G.helpNumber = 0;
  return answer;
}

void ZorpBox(int p, bool firstRoll) {
  G.helpNumber = 5;
  GameScreen(1);
  if (G.sound == kTrue && firstRoll) PlayMusic(kZorpTune);
  SetColours(15, 4);
  DrawDoubleBox(10, 15, 14, 66);
  if (firstRoll) {
    PrintAt(11, 28, "ZORP!  on your first roll --");
    PrintAt(12, 31, "you loose 500 points!");
    G.players[p].score = AddScore(G.players[p].score, -kFirstRollZorp);
  } else {
    PrintAt(11, 37, "ZORP!");
    PrintAt(12, 23, "Your score for this turn is FLUSHED!");
  }
  PrintAt(13, 23, "Press <any key> to pass on the dice!");
  GameScreen(2);
  GameAnyKey();
  GameScreen(3);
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
  std::string title, footer;
  PopupText(lines, title, footer, 15, 1);
}

}  // namespace zorp
