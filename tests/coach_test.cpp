// The coach's values against a turn program of the test's own: every throw
// of one to six dice enumerated as faces, each scorable part found by the
// game's own check, and the turn solved from its top down. The games are
// reached through the turn machine, the dice set by hand as Insert sets
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/actions.h"
#include "app/menus.h"
#include "computer/coach.h"
#include "computer/strategy.h"
#include "rules/machine.h"
#include "rules/rules.h"
#include "rules/scoring.h"
#include "game/settings.h"
#include "game/playscreen.h"
#include "input/keyboard.h"
#include "platform/keys.h"
#include "turn_fixture.h"
#include "ui_film.h"

namespace zorp::test {
namespace {

using Faces = std::vector<int>;

// ---- The test's own turn program -------------------------------------

constexpr int kUnitPoints = 50;

// One throw of n dice as a multiset, its chance, and each scorable part
// (dice kept, units) the game's check accepts.
struct Throw {
  double chance;
  std::vector<std::pair<int, int>> parts;
};

Game DiceGame(const Faces& faces, unsigned marks) {
  Game g;
  for (size_t k = 0; k < faces.size(); ++k) {
    g.inPlay[k + 1] = true;
    g.face[k + 1] = static_cast<int16_t>(faces[k]);
    g.saved[k + 1] = (marks >> k) & 1;
  }
  return g;
}

std::vector<Throw> ThrowsOf(int n) {
  std::map<Faces, Throw> bySorted;
  Faces faces(n, 1);
  const double each = 1.0 / std::pow(6.0, n);
  for (;;) {
    Faces sorted = faces;
    std::sort(sorted.begin(), sorted.end());
    auto [it, fresh] = bySorted.try_emplace(sorted, Throw{0, {}});
    it->second.chance += each;
    if (fresh) {
      std::set<std::pair<int, int>> parts;
      for (unsigned m = 1; m < (1u << n); ++m) {
        TallyCounts tally{};
        if (SavedDiceScore(DiceGame(sorted, m), tally))
          parts.insert({__builtin_popcount(m), RollPoints(tally) / kUnitPoints});
      }
      it->second.parts.assign(parts.begin(), parts.end());
    }
    int i = 0;
    while (i < n && faces[i] == 6) faces[i++] = 1;
    if (i == n) break;
    ++faces[i];
  }
  std::vector<Throw> out;
  for (auto& [sorted, t] : bySorted) out.push_back(t);
  return out;
}

// V(n, t): a player with n dice to throw at turn score t (units).
struct TurnProgram {
  std::function<double(int)> bank;  // worth of banking at t
  int mustBelow = 0;                // no bank below this turn score
  double zorpFirst = 0, zorpLater = 0;
  int top = 1000;                   // states from here on are worth their bank value
  std::vector<std::array<double, 7>> v;

  int Left(int n, int kept) const { return n == kept ? 6 : n - kept; }
  double At(int n, int t) const { return t >= top ? bank(t) : v[t][n]; }
  double ThrowAt(int n, int t, const std::array<std::vector<Throw>, 7>& throws) const {
    double sum = 0;
    for (const Throw& th : throws[n]) {
      double best = t == 0 ? zorpFirst : zorpLater;
      for (size_t k = 0; k < th.parts.size(); ++k) {
        const double worth = At(Left(n, th.parts[k].first), t + th.parts[k].second);
        best = k == 0 ? worth : std::max(best, worth);
      }
      sum += th.chance * best;
    }
    return sum;
  }
  void Solve(const std::array<std::vector<Throw>, 7>& throws) {
    v.assign(top, {});
    for (int t = top - 1; t >= 0; --t)
      for (int n = 1; n <= 6; ++n) {
        v[t][n] = ThrowAt(n, t, throws);
        if (n < 6 && t >= mustBelow) v[t][n] = std::max(v[t][n], bank(t));
      }
  }
};

const std::array<std::vector<Throw>, 7>& AllThrows() {
  static const std::array<std::vector<Throw>, 7> all = [] {
    std::array<std::vector<Throw>, 7> a;
    for (int n = 1; n <= 6; ++n) a[n] = ThrowsOf(n);
    return a;
  }();
  return all;
}

// For points: on the board, or not (no bank under 1,000 this turn).
const TurnProgram& PointsProgram(bool onBoard) {
  static std::map<bool, TurnProgram> solved;
  auto [it, fresh] = solved.try_emplace(onBoard);
  if (fresh) {
    it->second.bank = [](int t) { return 1.0 * t * kUnitPoints; };
    it->second.mustBelow = onBoard ? 0 : kMustThrowBelow / kUnitPoints;
    it->second.zorpFirst = -kFirstRollZorp;
    it->second.Solve(AllThrows());
  }
  return it->second;
}

// The last turn's chance of banking at least `need` units.
TurnProgram ChanceProgram(int need) {
  TurnProgram p;
  p.bank = [need](int t) { return t >= need ? 1.0 : 0.0; };
  p.top = need + 200;
  p.Solve(AllThrows());
  return p;
}

// ---- Games reached by play -----------------------------------------

std::string Name(const std::string& n) {
  std::string s(8, ' ');
  const size_t at = (8 - n.size()) / 2;
  s.replace(at, n.size(), n);
  return s;
}

Game Start(const std::vector<std::string>& players, int32_t winning) {
  std::array<std::string, 7> names;
  names.fill(std::string(8, ' '));
  for (size_t p = 0; p < players.size(); ++p) names[p + 1] = Name(players[p]);
  const int count = static_cast<int>(players.size());
  return Advance(NewGame(names, count, winning), Seed("01-04-2027 10:00:00 36000")).game;
}

Game Start(int players, int32_t winning) {
  const std::vector<std::string> given = {"ANNA", "BEN", "CLEO"};
  return Start(std::vector<std::string>(given.begin(), given.begin() + players), winning);
}

Game Must(const Game& g, const Action& a) {
  const Moved m = Advance(g, a);
  EXPECT_TRUE(m.outcome.accepted);
  EXPECT_FALSE(m.outcome.notScorable);
  return m.game;
}

std::array<int16_t, 7> OnDice(const Game& g, const Faces& faces) {
  std::array<int16_t, 7> set{};
  size_t k = 0;
  for (int i = 1; i <= 6 && k < faces.size(); ++i)
    if (g.inPlay[i]) set[i] = static_cast<int16_t>(faces[k++]);
  return set;
}

// From a prompt: the dice set to `faces` (those in play, in location order).
Game SetDice(const Game& g, const Faces& faces) { return Must(g, SetFaces(OnDice(g, faces))); }

// From a selection: the dice at the locations given marked and scored.
Game Score(const Game& g, const std::vector<int>& locations) {
  std::array<bool, 7> marks{};
  for (int i : locations) marks[i] = true;
  return Must(Must(Must(g, SetMarks(marks)), Do(Act::kScore)), Do(Act::kClose));
}

// One set-and-score after another from a prompt: each throw's faces and
// the locations kept.
Game Play(Game g, const std::vector<std::pair<Faces, std::vector<int>>>& steps) {
  for (const auto& [faces, keep] : steps) g = Score(SetDice(g, faces), keep);
  return g;
}

// ANNA's prompt of her second turn, on the board with 1,000; the others
// not on it (BEN's turn a ZORP!).
Game OnBoard(Game g) {
  const int players = g.numPlayers;
  g = Must(Play(g, {{{1, 1, 1, 2, 3, 4}, {1, 2, 3}}}), Do(Act::kBank));
  for (int p = 2; p <= players; ++p) g = Must(SetDice(g, {2, 3, 4, 6, 6, 2}), Do(Act::kClose));
  return Must(g, Seed("01-04-2027 10:00:05 36005"));
}

Game AnnaOnBoard(int players, int32_t winning) { return OnBoard(Start(players, winning)); }

// The faces of each listed keep, as "keep ..." reads them.
std::vector<int> KeptFaces(const std::string& what) {
  std::vector<int> faces;
  for (char c : what.substr(what.find("keep") + 4))
    if (c >= '1' && c <= '6') faces.push_back(c - '0');
  return faces;
}

// Points of a set of faces by the game's check, -1 when refused.
int PointsOf(const std::vector<int>& faces) {
  TallyCounts tally{};
  return SavedDiceScore(DiceGame(faces, (1u << faces.size()) - 1), tally) ? RollPoints(tally) : -1;
}

// Every keep the coach lists against the program's worth of the state it
// leaves; best first; and every scorable part of the throw is among the
// keeps (or a lesser one is cut off past the third).
void ExpectKeepsWorth(const Game& g, const TurnProgram& program) {
  const coach::Advice advice = coach::AtSelection(g);
  int dice = 0;
  for (int i = 1; i <= 6; ++i) dice += g.inPlay[i] ? 1 : 0;
  ASSERT_FALSE(advice.choices.empty());
  const int t = g.turnScore / kUnitPoints;
  double last = 1e300;
  for (const coach::Choice& c : advice.choices) {
    const std::vector<int> kept = KeptFaces(c.what);
    const int points = PointsOf(kept);
    ASSERT_GE(points, 0) << c.what;
    const double expected = program.At(program.Left(dice, static_cast<int>(kept.size())), t + points / kUnitPoints);
    EXPECT_NEAR(c.worth.points, expected, 1e-6) << c.what;
    EXPECT_LE(c.worth.points, last + 1e-9) << c.what;
    last = c.worth.points;
  }
}

// ---- Tests ------------------------------------------------------------

// Every throw of one and of two dice, on the board and not: each keep is
// worth what the test's program says, best first.
TEST(CoachTest, KeepsOfOneAndTwoDiceAreWorthTheStatesTheyLeave) {
  struct Case {
    const char* what;
    bool onBoard;
    std::vector<std::pair<Faces, std::vector<int>>> before;  // down to the dice asked
  };
  const Case kCases[] = {
      {"two dice on the board, 1,050", true, {{{1, 1, 1, 5, 2, 3}, {1, 2, 3, 4}}}},
      {"one die on the board, 1,100", true, {{{1, 1, 1, 5, 5, 3}, {1, 2, 3, 4, 5}}}},
      {"two dice off the board, 300", false, {{{1, 2, 3, 4, 6, 6}, {1}}, {{1, 2, 3, 4, 6}, {2}}, {{5, 2, 3, 4}, {3}}, {{5, 2, 3}, {4}}}},
      {"one die off the board, 700", false, {{{5, 5, 5, 2, 3, 6}, {1, 2, 3}}, {{1, 2, 3}, {4}}, {{1, 3}, {5}}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Three players to 10,000: the computer plays for points there.
    const Game prompt = Play(c.onBoard ? AnnaOnBoard(3, 10000) : Start(3, 10000), c.before);
    const int dice = prompt.diceRemaining;
    ASSERT_LE(dice, 2);
    std::vector<int> faces(dice, 1);
    for (;;) {
      Game g = SetDice(prompt, faces);
      if (g.step == Step::kSelection) ExpectKeepsWorth(g, PointsProgram(c.onBoard));
      int i = 0;
      while (i < dice && faces[i] == 6) faces[i++] = 1;
      if (i == dice) break;
      ++faces[i];
    }
  }
}

// A first throw of a small straight and a FIVE: all six kept, for 1,050 and
// six fresh dice, against the straight alone, banked at 1,000 with one die.
// For points, all six; in a last turn that needs 1,000 to win, the straight
// alone wins outright while six fresh dice must be thrown again.
TEST(CoachTest, StraightAndFiveRankedByPointsAndByTheChanceToWin) {
  const Game forPoints = SetDice(AnnaOnBoard(2, 20000), {1, 2, 3, 4, 5, 5});
  const coach::Advice points = coach::AtSelection(forPoints);
  ASSERT_GE(points.choices.size(), 2u);
  EXPECT_EQ(points.choices[0].what, "keep 1 2 3 4 5 5");
  EXPECT_NEAR(points.choices[0].worth.points, PointsProgram(true).At(6, 21), 1e-6);
  EXPECT_EQ(points.choices[1].what, "keep 1 2 3 4 5");
  EXPECT_DOUBLE_EQ(points.choices[1].worth.points, 1000.0);  // one die: banking is best
  EXPECT_FALSE(points.choices[0].worth.byChance);

  // ANNA banks 9,050; BEN goes over the top with 10,000: ANNA's last turn
  // needs 1,000 (a tie is BEN's).
  Game g = Must(Play(Start(2, 10000), {{{1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6}}, {{1, 1, 1, 5, 2, 3}, {1, 2, 3, 4}}}),
                Do(Act::kBank));
  g = Must(Play(g, {{{1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6}}, {{1, 1, 1, 1, 2, 3}, {1, 2, 3, 4}}}), Do(Act::kBank));
  g = Must(Must(g, Do(Act::kClose)), Seed("01-04-2027 10:00:09 36009"));
  ASSERT_EQ(g.currentPlayer, 1);
  ASSERT_EQ(g.overTheTop, 2);
  const coach::Advice chance = coach::AtSelection(SetDice(g, {1, 2, 3, 4, 5, 5}));
  ASSERT_GE(chance.choices.size(), 2u);
  EXPECT_EQ(chance.choices[0].what, "keep 1 2 3 4 5");
  EXPECT_TRUE(chance.choices[0].worth.byChance);
  EXPECT_DOUBLE_EQ(chance.choices[0].worth.chance, 1.0);
  EXPECT_EQ(chance.choices[1].what, "keep 1 2 3 4 5 5");
  EXPECT_NEAR(chance.choices[1].worth.chance, ChanceProgram(20).At(6, 21), 1e-9);
  EXPECT_LT(chance.choices[1].worth.chance, 0.98);
}

// The prompt: throwing is worth the program's throw, the first throw's
// ZORP! charge in it; banking where allowed, else why not.
TEST(CoachTest, PromptValuesAndTheReasonsBankingIsRefused) {
  struct Case {
    const char* what;
    bool onBoard;
    std::vector<std::pair<Faces, std::vector<int>>> before;
    const char* note;  // empty: banking allowed
  };
  const Case kCases[] = {
      {"first throw", true, {}, "bank: not allowed on the first throw"},
      {"six fresh dice", true, {{{1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6}}}, "bank: not allowed with six fresh dice"},
      {"off the board", false, {{{1, 2, 3, 4, 6, 6}, {1}}}, "bank: not allowed below 1,000 off the board"},
      {"may bank", true, {{{1, 2, 3, 4, 6, 6}, {1}}}, ""},
      {"off the board at 1,000", false, {{{1, 1, 1, 2, 3, 4}, {1, 2, 3}}}, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Game g = Play(c.onBoard ? AnnaOnBoard(3, 10000) : Start(3, 10000), c.before);
    const coach::Advice advice = coach::AtPrompt(g);
    const TurnProgram& program = PointsProgram(c.onBoard);
    const int t = g.turnScore / kUnitPoints;
    EXPECT_EQ(advice.note, c.note);
    ASSERT_EQ(advice.choices.size(), *c.note ? 1u : 2u);
    for (const coach::Choice& choice : advice.choices) {
      const double expected = choice.what == "bank" ? g.turnScore : program.ThrowAt(g.diceRemaining, t, AllThrows());
      EXPECT_NEAR(choice.worth.points, expected, 1e-6) << choice.what;
    }
    EXPECT_GE(advice.choices.front().worth.points, advice.choices.back().worth.points);
    const std::vector<std::string> lines = coach::AdviceLines(advice);
    EXPECT_EQ(lines.front().rfind(advice.choices.front().what + " ", 0), 0u);
    EXPECT_NE(lines.front().find(coach::Thousands(advice.choices.front().worth.points) + " points"),
              std::string::npos);
  }
}

// The player's own marks: valued as the same keep, or refused.
TEST(CoachTest, YourMarksAreValuedLikeTheKeepOrRefused) {
  const Game g = SetDice(AnnaOnBoard(3, 10000), {1, 5, 2, 3, 3, 6});
  struct Case {
    std::array<bool, 7> marks;
    const char* line;   // the yours line's start, or the note
    bool scorable;
  };
  const Case kCases[] = {
      {{false, false, true}, "yours: keep 5", true},
      {{false, true, true}, "yours: keep 1 5", true},
      {{false, true, false, true}, "yours: keep 1 2", false},
  };
  for (const Case& c : kCases) {
    const coach::Advice advice = coach::AtSelection(Must(g, SetMarks(c.marks)));
    if (!c.scorable) {
      EXPECT_EQ(advice.note, std::string("yours: keep 1 2") + std::string(9, ' ') + "not scorable");
      continue;
    }
    ASSERT_EQ(advice.choices.back().what, c.line);
    const std::vector<int> kept = KeptFaces(c.line);
    EXPECT_NEAR(advice.choices.back().worth.points,
                PointsProgram(true).At(6 - static_cast<int>(kept.size()), PointsOf(kept) / kUnitPoints), 1e-6);
  }
}

// The computer's own keep comes first, also where it plays to win.
TEST(CoachTest, TheFirstKeepIsTheComputersOwn) {
  const Faces kThrows[] = {{1, 5, 2, 3, 3, 6}, {5, 5, 5, 1, 2, 2}, {1, 1, 5, 5, 4, 4}, {2, 2, 2, 3, 4, 5}};
  for (int32_t winning : {10000, 20000})
    for (const Faces& faces : kThrows) {
      const Game g = SetDice(AnnaOnBoard(2, winning), faces);
      std::array<int16_t, 7> inPlay{};
      for (int i = 1; i <= 6; ++i) inPlay[i] = g.face[i];
      const std::array<bool, 7> marks = strategy::DiceToMark(strategy::SituationOf(g, 1), inPlay);
      std::string mine = "keep";
      for (int i = 1; i <= 6; ++i)
        if (marks[i]) mine += " " + std::to_string(g.face[i]);
      const coach::Advice advice = coach::AtSelection(g);
      EXPECT_EQ(advice.choices.front().what, mine) << winning;
      EXPECT_EQ(advice.choices.front().worth.byChance, winning == 10000);
    }
}

// ---- The window, in games played by keys --------------------------------

std::string Trimmed(const std::string& s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? "" : s.substr(0, end + 1);
}

std::vector<std::string> TrimmedAll(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(Trimmed(l));
  return out;
}

class CoachWindowTest : public TurnTest {
 protected:
  CoachWindowTest() {
    InstallPlatform({&film, &filmKeys, &sys.clock, &sys.audio});
    watched = &filmKeys;
    DefineMenus();
    BindGameHotKeys();
    HotKeys(HotKeyState::kOn);
  }
  // The program as a game starts in it: a fresh screen and keyboard.
  void FreshProgram() {
    ResetProgram();
    ResetKeyboard();
    TheConsole() = Console();
    ProgramSettings().sound = true;
    DefineMenus();
    BindGameHotKeys();
    HotKeys(HotKeyState::kOn);
  }
  bool PlayKeys(const Game& start) {
    return Run([&] { PlayFrom(start); });
  }
  // The pictures that showed the coach's window, from the `n`-th on.
  const Page* Window(size_t n = 0) const {
    for (const Page& p : film.frames)
      if (Film::Shows(p, 10, 34, " ZORP! Coach ") && n-- == 0) return &p;
    return nullptr;
  }
  // The window's lines as the player reads them, trailing spaces dropped:
  // inside the frame whose corners stand over the footer's row.
  static std::vector<std::string> LinesOf(const Page& p) {
    int bottom = 11;
    while (bottom <= 22 && !Film::Shows(p, bottom, 30, " <any key> continues ")) ++bottom;
    auto corners = [&](int c, const char* top, const char* low) {
      return Film::Shows(p, 10, c, top) && Film::Shows(p, bottom, c, low);
    };
    int left = 39, right = 41;  // the window is centred over the board's frames
    while (left > 1 && !corners(left, "╔", "╚")) --left;
    while (right < 80 && !corners(right, "╗", "╝")) ++right;
    std::vector<std::string> lines;
    for (int row = 11; row < bottom; ++row) {
      EXPECT_EQ(Text(p, row, left, 2), "║ ");
      EXPECT_EQ(DumpAttrs(p, row, left + 1, row, left + 2), "3F 3F");
      lines.push_back(Trimmed(Text(p, row, left + 2, right - left - 3)));
    }
    return lines;
  }
  Film film{sys};
  CheckingKeys filmKeys{film};  // the film's keys, the invariants checked and the game kept
};

// A person's selection with one die marked: F4 shows the keeps, the marks,
// and what each player has given away; the window has the help windows'
// frame, colours and footer, and any key closes it.
TEST_F(CoachWindowTest, AtAPersonsSelectionTheKeepsTheirMarksAndTheTally) {
  const Game start = SetDice(Start(3, 10000), {1, 5, 2, 3, 3, 6});
  keys.Type("1").Press(FKey(4)).Press(FKey(1)).Type("s");
  EXPECT_FALSE(PlayKeys(start));
  const Page* w = Window();
  ASSERT_NE(w, nullptr);
  std::array<bool, 7> marks{};
  marks[1] = true;
  const std::vector<std::string> expected =
      TrimmedAll(coach::WindowLines(Must(start, SetMarks(marks)), coach::Moment::kSelection));
  EXPECT_EQ(LinesOf(*w), expected);
  ASSERT_EQ(expected.size(), 8u);
  EXPECT_EQ(expected[0].substr(0, 4), "keep");
  EXPECT_EQ(expected[3].substr(0, 20), "yours: keep 1       ");
  EXPECT_EQ(expected[4], "");
  EXPECT_EQ(expected[5], "ANNA gave away 0 points in 0 choices");
  EXPECT_TRUE(Film::Shows(*w, 10 + 9, 30, " <any key> continues "));
  // F1 inside it was an ordinary key that closed it; S then scored the 1.
  EXPECT_FALSE(film.Showed(10, 32, " ZORP! Help Keys "));
  EXPECT_EQ(game.turnScore, 100);
}

// The coach changes nothing: the same keys with and without it end at the
// same game and the same picture.
TEST_F(CoachWindowTest, TheGameGoesOnAsWithoutTheCoach) {
  const Game start = SetDice(AnnaOnBoard(3, 10000), {1, 5, 2, 3, 3, 6});
  std::vector<Game> ends;
  std::vector<Page> pictures;
  for (bool coach : {false, true}) {
    FreshProgram();
    keys.Type("1");
    if (coach) keys.Press(FKey(4)).Type(" ");
    keys.Type("2s ");
    if (coach) keys.Press(FKey(4)).Type(" ");
    keys.Press(kCtrlQ);
    EXPECT_FALSE(PlayKeys(start));
    ends.push_back(game);
    pictures.push_back(Shown());
  }
  EXPECT_NE(Window(1), nullptr);
  EXPECT_EQ(ends[0], ends[1]);
  EXPECT_EQ(Dump(pictures[0], 1, 1, 25, 80), Dump(pictures[1], 1, 1, 25, 80));
  EXPECT_EQ(pictures[0].bytes, pictures[1].bytes);  // the colours too
  EXPECT_EQ(ends[1].players[1].score, 1150);
}

// At a prompt: throwing and banking, or banking's refusal; at the
// breakdown: the tally alone.
TEST_F(CoachWindowTest, AtAPromptTheTwoChoicesAndElsewhereTheTallyAlone) {
  const Game mayBank = Play(Start(3, 10000), {{{1, 1, 1, 2, 3, 4}, {1, 2, 3}}});
  keys.Press(FKey(4)).Type(" ").Press(kCtrlQ);
  EXPECT_FALSE(PlayKeys(mayBank));
  ASSERT_NE(Window(), nullptr);
  const std::vector<std::string> lines = LinesOf(*Window());
  EXPECT_EQ(lines, TrimmedAll(coach::WindowLines(mayBank, coach::Moment::kPrompt)));
  EXPECT_EQ(lines[0].substr(0, 5), "bank ");  // 1,000 with three dice
  EXPECT_EQ(lines[1].substr(0, 6), "throw ");

  const Game selection = SetDice(Start(3, 10000), {1, 5, 2, 3, 3, 6});
  keys.Type("1s").Press(FKey(4)).Type(" ");
  EXPECT_FALSE(PlayKeys(selection));
  ASSERT_NE(Window(1), nullptr);
  std::array<bool, 7> one{};
  one[1] = true;
  const GivenAway given = coach::ScoringGivesAway(Must(selection, SetMarks(one)));
  EXPECT_EQ(given.choices, 1);
  EXPECT_EQ(LinesOf(*Window(1)), (std::vector<std::string>{"ANNA gave away " + coach::Thousands(given.points) +
                                                                " points in 1 choice",
                                                            "BEN gave away 0 points in 0 choices",
                                                            "CLEO gave away 0 points in 0 choices"}));
}

// In the computer's turn, F4 in its pause shows what it is deciding, and
// what it then does is the first line.
TEST_F(CoachWindowTest, InTheComputersPauseTheFirstLineIsWhatItDoes) {
  const Game g = OnBoard(Start({"COMPUTER", "ANNA", "BEN"}, 10000));
  const Game atSelection = SetDice(g, {1, 5, 2, 3, 3, 6});
  keys.Press(FKey(4)).Type(" ");
  EXPECT_FALSE(PlayKeys(atSelection));
  ASSERT_NE(Window(), nullptr);
  const std::string first = LinesOf(*Window())[0];
  std::string scored = "keep";
  for (const Page& p : film.frames) {
    if (!Film::Shows(p, 20, 19, "POINTS THIS ROLL")) continue;
    for (int i = 1; i <= 6; ++i)
      if (Text(p, kMarkerRow, kFrameColumn[i], 9) == "│ SAVED │") scored += " " + std::to_string(atSelection.face[i]);
    break;
  }
  EXPECT_EQ(first.substr(0, scored.size() + 1), scored + " ");
  EXPECT_EQ(LinesOf(*Window()).size(), 3u + 1 + 3) << "no marks of its own weighed";

  // One die at 350 on the board: it banks.
  const Game atPrompt = Play(g, {{{1, 5, 5, 2, 3, 6}, {1, 2, 3}}, {{5, 2, 3}, {4}}, {{1, 2}, {5}}});
  ASSERT_EQ(atPrompt.turnScore, 350);
  keys.Press(FKey(4)).Type(" ");
  EXPECT_FALSE(PlayKeys(atPrompt));
  ASSERT_NE(Window(1), nullptr);
  EXPECT_EQ(LinesOf(*Window(1))[0].substr(0, 5), "bank ");
  EXPECT_EQ(game.players[1].score, 1350);
}

// Which decisions count: dice set by hand where banking was allowed count
// as a throw; a throw the rules force and marks the check refuses do not.
TEST_F(CoachWindowTest, DiceSetByHandCountAndForcedThrowsAndRefusedMarksDoNot) {
  const Game mayBank = Play(Start(3, 10000), {{{1, 1, 1, 2, 3, 4}, {1, 2, 3}}});
  struct Case {
    const char* what;
    Game start;
    std::string faces;  // set with Insert at the prompt, or "" in the selection
    std::string keys;
    GivenAway expected;
  };
  const Case kCases[] = {
      {"a forced throw", Start(3, 10000), "152336", "", {}},
      {"dice set where banking was allowed", mayBank, "155", "", coach::PromptGivesAway(mayBank, false)},
      {"refused marks", SetDice(Start(3, 10000), {1, 5, 2, 3, 3, 6}), "", "34s ", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    FreshProgram();
    if (!c.faces.empty()) SetDiceKeys(c.faces);
    keys.Type(c.keys);
    EXPECT_FALSE(PlayKeys(c.start));
    EXPECT_EQ(game.step, Step::kSelection);
    EXPECT_EQ(game.givenAway[1], c.expected);
  }
  EXPECT_EQ(kCases[1].expected.choices, 1);
}

// ---- The tally, in whole games played by keys ---------------------------

// A player at the keyboard who decides by a policy at every throw prompt and
// selection, presses a space at every other wait, and lets every timed wait
// run out; the weighed decisions are summed as the coach valued them.
class PolicyPlayer : public KeyInput {
 public:
  enum class Policy { kCoachsFirstLine, kKeepAllBank300 };
  PolicyPlayer(VirtualClock& clock, Policy policy) : clock_(clock), policy_(policy) {}

  InputEvent Read(double deadline, bool) override {
    if (std::isfinite(deadline)) {
      clock_.Set(std::max(clock_.Now(), deadline));
      return {};
    }
    if (++reads_ > 200000) throw std::runtime_error("a game that does not end");
    const Game* g = GameInPlay();
    if (g && g->step == Step::kPrompt && (ProgramSettings().helpNumber == 1 || ProgramSettings().helpNumber == 2)) return AtPrompt(*g);
    if (g && g->step == Step::kSelection && ProgramSettings().helpNumber == 3) return AtSelection(*g);
    return ' ';
  }

  GivenAway summed;  // what the coach says each weighed decision gave away
  std::array<int, 7> decisions{};

 private:
  static double Measure(const strategy::Worth& w) { return w.byChance ? w.chance : w.points; }
  void Note(int p, const strategy::Worth& best, const strategy::Worth& taken) {
    (best.byChance ? summed.chance : summed.points) += std::max(0.0, Measure(best) - Measure(taken));
    ++decisions[p];
  }

  int AtPrompt(const Game& g) {
    const coach::Advice advice = coach::AtPrompt(g);
    const bool banks = policy_ == Policy::kCoachsFirstLine ? advice.choices[0].what == "bank"
                                                             : advice.note.empty() && g.turnScore >= 300;
    if (advice.note.empty())
      Note(g.currentPlayer, advice.choices[0].worth, advice.choices[advice.choices[0].what == "bank" ? !banks : banks].worth);
    return banks ? kCtrlQ : 'T';
  }

  int AtSelection(const Game& g) {
    const std::array<bool, 7> wanted = policy_ == Policy::kCoachsFirstLine ? FirstLine(g) : EveryScoringDie(g);
    for (int i = 1; i <= 6; ++i)
      if (g.inPlay[i] && g.saved[i] != wanted[i]) return '0' + i;
    const coach::Advice advice = coach::AtSelection(g);
    Note(g.currentPlayer, advice.choices.front().worth, advice.choices.back().worth);  // the last: yours
    return 's';
  }

  // The first line's faces, each on the first die showing it, as a person
  // reading it would mark them.
  static std::array<bool, 7> FirstLine(const Game& g) {
    std::array<bool, 7> marks{};
    for (int face : KeptFaces(coach::AtSelection(g, false).choices.front().what))
      for (int i = 1; i <= 6; ++i)
        if (g.inPlay[i] && !marks[i] && g.face[i] == face) {
          marks[i] = true;
          break;
        }
    return marks;
  }

  // The scorable set of the most dice, the most points among those.
  static std::array<bool, 7> EveryScoringDie(const Game& g) {
    std::array<bool, 7> best{};
    int bestDice = 0, bestPoints = 0;
    for (unsigned m = 1; m < 64; ++m) {
      Game marked = g;
      int dice = 0;
      for (int i = 1; i <= 6; ++i) {
        marked.saved[i] = g.inPlay[i] && ((m >> (i - 1)) & 1);
        dice += marked.saved[i] ? 1 : 0;
      }
      TallyCounts tally{};
      if (!SavedDiceScore(marked, tally)) continue;
      const int points = RollPoints(tally);
      if (dice < bestDice || (dice == bestDice && points <= bestPoints)) continue;
      bestDice = dice, bestPoints = points, best = marked.saved;
    }
    return best;
  }

  VirtualClock& clock_;
  Policy policy_;
  long reads_ = 0;
};

class TallyTest : public GeneratedScreenTest {
 protected:
  TallyTest() : GeneratedScreenTest(ZORP_DATA_DIR) {
    DefineMenus();
    BindGameHotKeys();
    HotKeys(HotKeyState::kOn);
  }
  // A whole game of people, every seat played by `player`; the game at its end.
  Game PlayOut(const Game& start, PolicyPlayer& player) {
    InstallPlatform({&sys.display, &player, &sys.clock, &sys.audio});
    return PlayGame(start);
  }
};

// Following the coach's first line gives nothing away, by points alone and
// where it weighs the chance to win; keeping every scoring die and banking
// at 300 gives away what the coach said each decision cost, added up.
TEST_F(TallyTest, TheTallyAddsWhatEachDecisionGaveAway) {
  struct Case {
    const char* what;
    int players;
    PolicyPlayer::Policy policy;
  };
  const Case kCases[] = {
      {"alone, the coach's first line", 1, PolicyPlayer::Policy::kCoachsFirstLine},
      {"two to 10,000, the coach's first line", 2, PolicyPlayer::Policy::kCoachsFirstLine},
      {"alone, keep-all-bank-300", 1, PolicyPlayer::Policy::kKeepAllBank300},
      {"two to 10,000, keep-all-bank-300", 2, PolicyPlayer::Policy::kKeepAllBank300},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    PolicyPlayer player(sys.clock, c.policy);
    const Game end = PlayOut(Start(c.players, 10000), player);
    ASSERT_EQ(end.step, Step::kOver);
    GivenAway total;
    for (int p = 1; p <= c.players; ++p) {
      EXPECT_EQ(end.givenAway[p].choices, player.decisions[p]) << p;
      EXPECT_GT(end.givenAway[p].choices, 0) << p;
      total.points += end.givenAway[p].points;
      total.chance += end.givenAway[p].chance;
    }
    EXPECT_NEAR(total.points, player.summed.points, 1e-6);
    EXPECT_NEAR(total.chance, player.summed.chance, 1e-9);
    if (c.policy == PolicyPlayer::Policy::kCoachsFirstLine) {
      EXPECT_EQ(total.points, 0.0);
      EXPECT_EQ(total.chance, 0.0);
    } else {
      EXPECT_GT(c.players == 1 ? total.points : total.chance, 0.0);
    }
  }
}

}  // namespace
}  // namespace zorp::test
