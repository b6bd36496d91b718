// The headless game, step for step as the turn engine plays it: a fresh set
// of six dice, the prompt (the chooser is asked only when the rules let the
// player stop), the throw of every die in play, a ZORP! (the first throw's
// charge), the marks checked by SavedDiceScore and priced by RollPoints, the
// scored dice out of play and six fresh ones once all six have scored, the
// bank and the final round, and the winner as the end of the game finds it
// (the highest score, a tie to the higher seat). Every rule is the game's
// own (rules/rules.h, rules/scoring.h); only the order of the steps is here.
#include "tools/strength_game.h"

#include <stdexcept>

#include "rules/random.h"
#include "rules/rules.h"
#include "rules/scoring.h"
#include "game/state.h"

namespace zorp::strength {

namespace {

constexpr int kMaxPasses = 100000;  // a game that never ends is a fault

// The flags of the turn in play, as the turn engine keeps them.
struct Turn {
  bool firstThrow = true;
  bool over = false;
};

bool g_gameOver = false;  // a lone player banked the winning score

// As the engine's ResetDice, without the screen.
void FreshDice() {
  G.diceRemaining = 6;
  for (int i = 1; i <= 6; ++i) {
    G.inPlay[i] = true;
    G.saved[i] = false;
  }
}

void ThrowDiceInPlay() {
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i]) G.face[i] = RandomRange(1, 6);
}

void Mark(const std::array<bool, 7>& marks) {
  G.diceRemaining = 0;
  for (int i = 1; i <= 6; ++i) {
    G.saved[i] = G.inPlay[i] && marks[i];
    if (G.inPlay[i] && !G.saved[i]) ++G.diceRemaining;
  }
}

// The marked dice scored into the turn score and taken out of play.
void ScoreMarks() {
  if (!SavedDiceScore()) throw std::logic_error("the chooser marked dice the game does not score");
  G.turnScore += RollPoints();
  ClearTally();
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i] && G.saved[i]) G.inPlay[i] = false;
}

void ThrowAndScore(int p, Turn& turn, Chooser& chooser) {
  ThrowDiceInPlay();
  if (!HasScoringDie()) {
    if (turn.firstThrow) ChargeFirstThrowZorp(p);
    turn.over = true;
    return;
  }
  Mark(chooser.Marks(p));
  ScoreMarks();
  turn.firstThrow = false;
  if (G.diceRemaining == 0) FreshDice();
}

void Bank(int p, Turn& turn) {
  BankTurnScore(p);
  turn.over = true;
  if (G.players[p].score < G.winningScore || G.overTheTop != 0) return;
  if (G.numPlayers <= 1)
    g_gameOver = true;
  else
    G.overTheTop = static_cast<int16_t>(p);
}

int Winner() {
  int winner = 1;
  for (int p = 1; p <= G.numPlayers && p <= 6; ++p)
    if (G.players[p].score >= G.players[winner].score) winner = p;
  return winner;
}

}  // namespace

std::array<int16_t, 7> FacesInPlay() {
  std::array<int16_t, 7> faces{};
  for (int i = 1; i <= 6; ++i) faces[i] = G.inPlay[i] ? G.face[i] : 0;
  return faces;
}

void SetUpGame(int32_t winningScore) {
  G.numPlayers = 2;
  G.winningScore = winningScore;
  for (int p = 1; p <= 6; ++p) {
    G.players[p].name = p <= 2 ? "PLAYER " + std::to_string(p) : std::string(8, ' ');
    G.players[p].number = static_cast<int16_t>(p);
    G.players[p].score = 0;
  }
  G.overTheTop = 0;
  g_gameOver = false;
}

int32_t PlayTurn(int p, Chooser& chooser) {
  const int32_t before = G.players[p].score;
  G.currentPlayer = static_cast<int16_t>(p);
  G.turnScore = 0;
  FreshDice();
  Turn turn;
  while (!turn.over) {
    if (!MustThrow(p) && !chooser.Throws(p))
      Bank(p, turn);
    else
      ThrowAndScore(p, turn, chooser);
  }
  return G.players[p].score - before;
}

int PlayGame(const std::array<Chooser*, 7>& seats) {
  for (int pass = 0; pass < kMaxPasses; ++pass)
    for (int p = 1; p <= G.numPlayers; ++p) {
      if (p == G.overTheTop) return Winner();
      if (PlayerPresent(p)) PlayTurn(p, *seats[p]);
      if (g_gameOver) return Winner();
    }
  throw std::logic_error("a game that does not end");
}

}  // namespace zorp::strength
