// The rules of a turn and of the winning score, on a game value.
#include "rules/rules.h"

#include <algorithm>


namespace zorp {

// The sum is taken in 64 bits, so it can pass the 32-bit limits before the clamp: 2,147,483,600
// plus 100 comes back as 2,147,483,647 instead of wrapping to a negative score.
int32_t AddScore(int32_t score, int64_t points) {
  int64_t sum = static_cast<int64_t>(score) + points;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool OnBoard(int32_t score) { return score > 0; }

// Six dice to throw refuse the stop even for a player on the board. With three dice and off the
// board, 950 in hand is refused and 1,000 is enough.
bool MayStop(bool onBoard, int32_t turnScore, int dice) {
  return dice < 6 && (onBoard || turnScore >= kMustThrowBelow);
}

bool MustThrow(const Game& g, int p) { return !MayStop(OnBoard(g.players[p].score), g.turnScore, g.diceRemaining); }

bool MayBank(const Game& g) { return !MustThrow(g, g.currentPlayer); }

NoBank WhyNoBank(const Game& g) {
  if (MayBank(g)) return NoBank::kAllowed;
  // Tested before the dice count, because a turn's first throw also has six dice and would
  // otherwise be reported as kFreshDice.
  if (g.firstThrow) return NoBank::kFirstThrow;
  return g.diceRemaining >= 6 ? NoBank::kFreshDice : NoBank::kOffTheBoard;
}

bool IsFace(int face) { return face >= 1 && face <= 6; }

bool MarksAllowed(const Game& g, const std::array<bool, 7>& marks) {
  for (int i = 1; i <= 6; ++i)
    if (marks[i] && !g.inPlay[i]) return false;
  return true;
}

bool FacesAllowed(const Game& g, const std::array<int16_t, 7>& faces) {
  // Entries for dice out of play are ignored, whatever they hold; slot 0 is unused.
  for (int i = 1; i <= 6; ++i)
    if (g.inPlay[i] && !IsFace(faces[i])) return false;
  return true;
}

bool NameAllowed(const std::string& name) {
  if (name.size() != 8) return false;
  // Read as unsigned, so that bytes from 0x80 up do not turn negative and fail as control
  // characters.
  for (unsigned char c : name)
    if (c < 0x20) return false;
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return true;
  const std::string text = name.substr(first, name.find_last_not_of(' ') - first + 1);
  const size_t pad = 8 - text.size();
  // Rebuilds the one accepted layout: "BOB" leaves 5 spaces, 2 before it and 3 behind.
  return name == std::string(pad / 2, ' ') + text + std::string(pad - pad / 2, ' ');
}

// The range test comes first because PlayerPresent indexes the seat without checking it.
bool MayDelete(const Game& g, int p) { return p >= 1 && p <= g.numPlayers && PlayerPresent(g, p); }

bool AboveEveryScore(const Game& g, int32_t points) {
  for (int p = 1; p <= g.numPlayers && p <= 6; ++p)
    if (points <= g.players[p].score) return false;
  return true;
}

// The remainder is tested before dividing; otherwise 10,500 would be cut to 10 thousands and pass.
bool WinningScoreInRange(int32_t points) { return points % 1000 == 0 && WinningThousandsInRange(points / 1000); }

bool WinningScoreAllowed(const Game& g, int32_t points) {
  return WinningScoreInRange(points) && AboveEveryScore(g, points);
}

// A score of 300 becomes -200, which also takes the player off the board again.
void ChargeFirstThrowZorp(Game& g, int p) {
  g.players[p].score = AddScore(g.players[p].score, -kFirstRollZorp);
}

// The turn score is left standing, so a second call would add it again.
void BankTurnScore(Game& g, int p) { g.players[p].score = AddScore(g.players[p].score, g.turnScore); }

bool PlayerPresent(const Game& g, int p) {
  return g.players[p].name.find_first_not_of(' ') != std::string::npos;
}

std::string NameTrimRight(const Game& g, int p) {
  const std::string& n = g.players[p].name;
  const size_t end = n.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : n.substr(0, end + 1);
}

std::string TrimmedName(const Game& g, int p) {
  const std::string& name = g.players[p].name;
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool PlayedByComputer(const Game& g, int p) {
  if (p < 1 || p > 6) return false;
  std::string word = TrimmedName(g, p);
  for (char& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return word == "COMPUTER";
}

int TieGoesTo(int p, int q) { return std::max(p, q); }

int Winner(const Game& g) {
  int winner = 1;
  for (int p = 1; p <= g.numPlayers && p <= 6; ++p) {
    const int32_t score = g.players[p].score, best = g.players[winner].score;
    // Seats are walked upwards, so with 5,000, 7,000 and 7,000 the tie moves the win from seat 2
    // to seat 3.
    if (score > best || (score == best && TieGoesTo(p, winner) == p)) winner = p;
  }
  return winner;
}

bool WinningThousandsInRange(int32_t thousands) {
  return thousands >= kLeastWinningThousands && thousands <= kMostWinningThousands;
}

}  // namespace zorp
