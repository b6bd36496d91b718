// New game set-up, driven by scripted keys: every question, what bad
// answers do, and Esc at each field.
#include <string>
#include <vector>

#include "rules/rules.h"
#include "setup/setup.h"
#include "setup_fixture.h"

namespace zorp::test {
namespace {

// Keys are queued before NewGameSetup runs. film.AtKey(n) is the picture as key n, counted from 0,
// is read, so it does not yet show that key's effect. Key 0 here is the Esc.
TEST_F(SetupTest, TheWindowAsFirstShown) {
  Esc();
  EXPECT_LEAVES_NO_TRACE(NewGameSetup());
  const Page& w = film.AtKey(0);
  // The dump reaches one cell past the window at the left, right and bottom. The background
  // letters there, k to r, prove that it covers only rows 10-16, columns 20-55.
  EXPECT_EQ(Dump(w, 10, 19, 17, 56),
            "k╔═════ ZORP!  Vital Statistics ════╗k\n"
            "l║                                  ║l\n"
            "m║  How many want to play (1-6)?    ║m\n"
            "n║                                  ║n\n"
            "o║                                  ║o\n"
            "p║                                  ║p\n"
            "q╚══════════════════════════════════╝q\n"
            "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr");
  EXPECT_EQ(DumpAttrs(w, 10, 20, 10, 20), "1F");  // frame
  EXPECT_EQ(DumpAttrs(w, 10, 26, 10, 26), "1F");  // title
  EXPECT_EQ(DumpAttrs(w, 12, 23, 12, 23), "1E");  // question
  EXPECT_EQ(DumpAttrs(w, 12, 52, 12, 52), "1E");  // field
}

// The set-up gives a new game at its first pass, nothing of a game before.
TEST_F(SetupTest, ACompleteSetUpGivesTheCountNamesNumbersAndWinningScore) {
  // Names are stored eight wide: Al gets three spaces on each side, while ABCDEFGH fills the field
  // and needs none.
  Answer("3").Answer("Al").Answer("  Bo").Answer("ABCDEFGH").Answer("25");
  std::optional<Game> done;
  EXPECT_LEAVES_NO_TRACE(done = NewGameSetup());
  ASSERT_TRUE(done);
  game = *done;
  EXPECT_EQ(game.numPlayers, 3);
  EXPECT_EQ(Name(1), "   Al   ");
  EXPECT_EQ(Name(2), "   Bo   ");  // two spaces typed first: trimmed, then centred
  EXPECT_EQ(Name(3), "ABCDEFGH");
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(game.players[p].number, p);
  EXPECT_EQ(game.winningScore, 25000);
  EXPECT_EQ(game.step, Step::kNewPass);
  // All six seats are checked, not just the three in use, so an unused seat cannot carry a score
  // either.
  for (int p = 1; p <= 6; ++p) EXPECT_EQ(game.players[p].score, 0);
  // Keys 0 and 1 are the 3 and its Enter. Key 2 is therefore the A, still unseen here, and key 3
  // finds it in the field.
  EXPECT_TRUE(Film::Shows(film.AtKey(2), 14, 23, "Who is PLAYER # 1 ?"));
  EXPECT_TRUE(Film::Shows(film.AtKey(3), 14, 43, "A       "));
  // the winning-score question replaces the others
  const Page& score = film.AtKey(20);
  // The names and their Enters take keys 2-18, so key 20 is the 5 of 25 and the field holds only
  // the 2.
  EXPECT_EQ(Dump(score, 11, 23, 15, 53),
            "What score are we playing to?  \n"
            "Expressed in thousands, from   \n"
            "10 = 10,000 to 900 = 900,000.  \n" +
                std::string(31, ' ') + "\n"
                "Winning Score (10-900)? 2      ");
}

TEST_F(SetupTest, SixPlayersAreAskedForSixNames) {
  Answer("6");
  for (int p = 1; p <= 6; ++p) Answer("P" + std::to_string(p));
  Answer("10");
  game = NewGameSetup().value();
  EXPECT_EQ(game.numPlayers, 6);
  EXPECT_EQ(Name(6), "   P6   ");
  EXPECT_TRUE(film.Showed(14, 23, "Who is PLAYER # 6 ?"));
}

TEST_F(SetupTest, BadPlayerCountsAreAskedAgainWithAFreshField) {
  const std::vector<int> kBad = {'0', '7', '8', '9', 'a', ' ', '-', '.', FKey(1), kTab};
  for (int bad : kBad) {
    SCOPED_TRACE(bad);
    // The film runs on through the loop, so each round counts its keys from here: base is the bad
    // key, base + 1 its Enter, base + 2 the 1 that follows.
    const size_t base = film.keyFrames.size();
    keys.Press(bad).Press(kEnter);
    Answer("1").Answer("x").Answer("10");
    EXPECT_EQ(NewGameSetup().value().numPlayers, 1);
    EXPECT_TRUE(Film::Shows(film.AtKey(base + 2), 12, 23, "How many want to play (1-6)?  "));
  }
}

struct ScoreCase {
  const char* typed;
  int32_t points;  // 0: asked again
};
// The number is rounded before its range is checked: 9.6 becomes 10 and passes, 9.4 becomes 9 and
// is refused. Text after the number is ignored, and an exponent counts, so 1e2 is 100 but 1e3 is
// too large.
constexpr ScoreCase kScores[] = {
    {"10", 10000}, {"900", 900000}, {"9.6", 10000}, {" 25", 25000}, {"25a", 25000},
    {"1e2", 100000}, {"9", 0},      {"901", 0},     {"abc", 0},     {"", 0},
    {"0", 0},      {"-10", 0},     {"1e3", 0},      {"9.4", 0},
};

TEST_F(SetupTest, WinningScoreIsTakenInThousandsWithinTenToNineHundred) {
  for (const ScoreCase& c : kScores) {
    SCOPED_TRACE(c.typed);
    const size_t base = film.keyFrames.size();
    Answer("1").Answer("x").Answer(c.typed);
    if (c.points == 0) Answer("50");
    EXPECT_EQ(NewGameSetup().value().winningScore, c.points == 0 ? 50000 : c.points);
    // A key left over would answer the next case's first question and shift its frames.
    EXPECT_TRUE(keys.empty());
    if (c.points == 0) {
      // Four keys answer the count and the name, then come the typed text and its Enter. For 901
      // that gives base + 8, the 5 of the second answer.
      const size_t asked = base + 4 + std::string(c.typed).size() + 1;
      EXPECT_TRUE(Film::Shows(film.AtKey(asked), 15, 23, "Winning Score (10-900)?    "));
      EXPECT_TRUE(Film::Shows(film.AtKey(asked), 11, 23, "What score are we playing to?"));
    }
  }
}

TEST_F(SetupTest, EscAtTheWinningScoreShowsTheCountAndAsksEveryNameAgain) {
  Answer("2").Answer("Al").Answer("Bo");
  keys.Type("3");
  Esc();
  Answer("Cy").Answer("Di").Answer("40");
  game = NewGameSetup().value();
  const Page& back = film.AtKey(10);  // the first key typed after the Esc
  // The count stays at 2 and is not asked again, while the name field is blank, without the
  // earlier Al.
  EXPECT_EQ(Dump(back, 11, 23, 15, 53),
            std::string(31, ' ') + "\n" +
                "How many want to play (1-6)? 2 \n" + std::string(31, ' ') + "\n" +
                "Who is PLAYER # 1 ?" + std::string(12, ' ') + "\n" + std::string(31, ' '));
  EXPECT_EQ(Name(1), "   Cy   ");
  EXPECT_EQ(Name(2), "   Di   ");
  EXPECT_EQ(game.winningScore, 40000);
}

TEST_F(SetupTest, EscAtANameGoesBackToTheCount) {
  Answer("3").Answer("Al");
  Esc();  // at player 2
  Esc();  // at the count again
  std::optional<Game> done;
  EXPECT_LEAVES_NO_TRACE(done = NewGameSetup());
  EXPECT_FALSE(done);
  // Key 5 is the Esc at player 2, so key 6, the second Esc, sees the count's field emptied of its
  // 3.
  const Page& again = film.AtKey(6);
  EXPECT_TRUE(Film::Shows(again, 12, 23, "How many want to play (1-6)?  "));
  EXPECT_TRUE(Film::Shows(again, 14, 23, "Who is PLAYER # 2 ?"));  // left as it was
}

TEST_F(SetupTest, EscAtTheFirstQuestionLeavesTheGameInPlayAsItWas) {
  Players({{"  Ann   ", 0}, {"  Bob   ", 0}, {"  Cy    ", 0}, {"  Dee   ", 0}}, 30000);
  // The 5 is typed but never entered.
  keys.Press('5');
  Esc();
  std::optional<Game> done;
  EXPECT_LEAVES_NO_TRACE(done = NewGameSetup());
  EXPECT_FALSE(done);
  EXPECT_EQ(InPlay(), game);
}

TEST_F(SetupTest, AnEmptyNameIsStoredAsEightSpaces) {
  Answer("1").Answer("").Answer("10");
  game = NewGameSetup().value();
  // The name is blank but not an empty string, and PlayerPresent takes such a seat as empty.
  EXPECT_EQ(Name(1), std::string(8, ' '));
  EXPECT_FALSE(PlayerPresent(game, 1));
}

}  // namespace
}  // namespace zorp::test
