// Games the tests start from, reached through the turn machine as play
// reaches them: the dice set by hand (Insert) and marks scored, never a
// value written field by field. A prompt with some dice left and some
// points in hand is found as a short path of scorings (single ONEs and
// FIVEs, triples, six dice scored whole).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/machine.h"

namespace zorp::test {

// One scoring of a throw: the faces of the dice in play (by location, the
// marked ones first) and how many of them are marked.
struct Scoring {
  std::string faces;  // digits of the marked dice
  int dice;           // dice it takes out of play (6: six fresh come)
  int points;
};

// The scorings a path is made of: what they take and add.
inline const std::vector<Scoring>& Scorings() {
  static const std::vector<Scoring> kScorings = {
      {"123456", 6, 1500}, {"223344", 6, 500}, {"111", 3, 1000}, {"555", 3, 500},
      {"1", 1, 100},       {"5", 1, 50},
  };
  return kScorings;
}

// A path of scorings from six fresh dice and 0 points to `dice` dice left
// and `points` in hand; false when none of at most `depth` steps is found.
inline bool FindPath(int left, int points, int dice, int target, int depth, std::vector<Scoring>& path) {
  if (left == dice && points == target) return true;
  if (depth == 0 || points > target) return false;
  for (const Scoring& s : Scorings()) {
    if (s.dice > left || (s.dice == 6 && left != 6)) continue;
    path.push_back(s);
    const int next = left - s.dice == 0 ? 6 : left - s.dice;
    if (FindPath(next, points + s.points, dice, target, depth - 1, path)) return true;
    path.pop_back();
  }
  return false;
}

// The dice in play set to the scoring's faces, then the rest to 2s and
// 3s, and the scoring's dice marked and scored.
inline Game Score(const Game& g, const Scoring& s) {
  std::array<int16_t, 7> faces{};
  std::array<bool, 7> marks{};
  int k = 0;
  for (int i = 1; i <= 6; ++i) {
    if (!g.inPlay[i]) continue;
    marks[i] = k < s.dice;
    faces[i] = static_cast<int16_t>(k < s.dice ? s.faces[k] - '0' : 2 + k % 2);
    ++k;
  }
  Game next = Advance(g, SetFaces(faces)).game;
  next = Advance(next, SetMarks(marks)).game;
  next = Advance(next, Do(Act::kScore)).game;
  EXPECT_EQ(next.step, Step::kBreakdown) << s.faces;
  return Advance(next, Do(Act::kClose)).game;
}

// Player p's prompt with `dice` left and `points` in hand this turn.
inline Game PromptWith(const Game& g, int p, int dice, int points) {
  std::vector<Scoring> path;
  EXPECT_TRUE(FindPath(6, 0, dice, points, 6, path)) << dice << " dice at " << points;
  Game at = TurnOf(g, p);
  for (const Scoring& s : path) at = Score(at, s);
  return at;
}

// Player p's prompt with the dice at the '-' locations of `dice` scored
// earlier in the turn, one ONE a throw.
inline Game PromptWithout(const Game& g, int p, const std::string& dice) {
  Game at = TurnOf(g, p);
  for (int out = 1; out <= 6; ++out) {
    if (dice[out - 1] != '-') continue;
    std::array<int16_t, 7> faces{};
    std::array<bool, 7> marks{};
    for (int i = 1; i <= 6; ++i) faces[i] = static_cast<int16_t>(i == out ? 1 : 2 + i % 2);
    marks[out] = true;
    at = Advance(Advance(Advance(at, SetFaces(faces)).game, SetMarks(marks)).game, Do(Act::kScore)).game;
    at = Advance(at, Do(Act::kClose)).game;
  }
  return at;
}

// Player p's turn with the dice in play thrown to `faces` (digits by
// location of the dice in play): a selection, or a ZORP!.
inline Game ThrownTo(const Game& prompt, const std::string& faces) {
  std::array<int16_t, 7> f{};
  int k = 0;
  for (int i = 1; i <= 6; ++i)
    if (prompt.inPlay[i]) f[i] = static_cast<int16_t>(faces.at(k++) - '0');
  const Moved thrown = Advance(prompt, SetFaces(f));
  EXPECT_TRUE(thrown.outcome.accepted);
  return thrown.game;
}

// The selection of player p's turn showing `faces` (digits by location of
// the dice in play), scoring or not: a throw with a ONE, then the dice set
// by hand in the selection, as Insert there does.
inline Game SelectionOf(const Game& prompt, const std::string& faces) {
  Game g = ThrownTo(prompt, "1" + std::string(faces.size() - 1, '2'));
  std::array<int16_t, 7> f{};
  int k = 0;
  for (int i = 1; i <= 6; ++i)
    if (g.inPlay[i]) f[i] = static_cast<int16_t>(faces.at(k++) - '0');
  const Moved set = Advance(g, SetFaces(f));
  EXPECT_EQ(set.game.step, Step::kSelection);
  return set.game;
}

}  // namespace zorp::test
