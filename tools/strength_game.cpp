// The headless game, step for step as the turn engine plays it: a fresh set
// of six dice, the prompt (the chooser is asked only when the player may
// stop), the throw of every die in play, a ZORP! (500 off on the first
// throw), the marks checked by CheckSavedDice and priced by TallyPoints, the
// scored dice out of play and six fresh ones once all six have scored, the
// bank and the final round, and the winner as the end of the game finds it
// (the highest score, a tie to the higher seat).
#include "tools/strength_game.h"

#include <algorithm>
#include <stdexcept>

#include "game/random.h"
#include "game/scoring.h"
#include "game/state.h"
#include "game/turn.h"

namespace zorp::strength {

namespace {

constexpr int kMaxPasses = 100000;  // a game that never ends is a fault

int32_t AddScore(int32_t score, int64_t points) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{score} + points, INT32_MIN, INT32_MAX));
}

// As the engine's ResetDice, without the screen.
void FreshDice() {
  G.diceRemaining = 6;
  for (int i = 1; i <= 6; ++i) {
    G.inPlay[i] = kTrue;
    G.saved[i] = kFalse;
  }
}

void ThrowDiceInPlay() {
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i] == kTrue) G.face[i] = RandomRange(1, 6);
}

void Mark(const std::array<bool, 7>& marks) {
  G.diceRemaining = 0;
  for (int i = 1; i <= 6; ++i) {
    G.saved[i] = G.inPlay[i] == kTrue && marks[i] ? kTrue : kFalse;
    if (G.inPlay[i] == kTrue && G.saved[i] != kTrue) ++G.diceRemaining;
  }
}

// The marked dice scored into the turn score and taken out of play.
void ScoreMarks() {
  if (CheckSavedDice() == kTrue) throw std::logic_error("the chooser marked dice the game does not score");
  for (int k = 1; k <= 13; ++k) G.turnScore += TallyPoints(k, G.tally[k]);
  ClearTally();
  for (int i = 1; i <= 6; ++i)
    if (G.inPlay[i] == kTrue && G.saved[i] == kTrue) G.inPlay[i] = kFalse;
}

void ThrowAndScore(int p, Chooser& chooser) {
  ThrowDiceInPlay();
  if (HasScoringDie() == kFalse) {
    if (G.firstRoll == kTrue) G.players[p].score = AddScore(G.players[p].score, -kFirstRollZorp);
    G.endOfTurn = kTrue;
    return;
  }
  Mark(chooser.Marks(p));
  ScoreMarks();
  G.firstRoll = kFalse;
  if (G.diceRemaining == 0) FreshDice();
}

void Bank(int p) {
  Player& player = G.players[p];
  player.score = AddScore(player.score, G.turnScore);
  G.endOfTurn = kTrue;
  if (player.score < G.winningScore || G.overTheTop != 0) return;
  if (G.numPlayers <= 1)
    G.gameOver = kTrue;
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
  for (int i = 1; i <= 6; ++i) faces[i] = G.inPlay[i] == kTrue ? G.face[i] : 0;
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
  G.gameOver = kFalse;
}

int32_t PlayTurn(int p, Chooser& chooser) {
  const int32_t before = G.players[p].score;
  G.currentPlayer = static_cast<int16_t>(p);
  G.endOfTurn = kFalse;
  G.firstRoll = kTrue;
  G.turnScore = 0;
  FreshDice();
  while (G.endOfTurn != kTrue) {
    if (!MustThrow(p) && !chooser.Throws(p))
      Bank(p);
    else
      ThrowAndScore(p, chooser);
  }
  return G.players[p].score - before;
}

int PlayGame(const std::array<Chooser*, 7>& seats) {
  for (int pass = 0; pass < kMaxPasses; ++pass)
    for (int p = 1; p <= G.numPlayers; ++p) {
      if (p == G.overTheTop) return Winner();
      if (PlayerPresent(p)) PlayTurn(p, *seats[p]);
      if (G.gameOver == kTrue) return Winner();
    }
  throw std::logic_error("a game that does not end");
}

}  // namespace zorp::strength
