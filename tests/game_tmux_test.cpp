// The real program in a real terminal: a short game from the Main Menu
// through set-up, a real throw, dice set by hand, two breakdowns, banking
// to the winning score, the winner's announcement and back to the Main Menu;
// and a person against COMPUTER, whose turn runs with no key pressed.
#include <gtest/gtest.h>

#include <string>

#include "support/tmux.h"

namespace zorp::test {
namespace {

// Waits for the first of two texts; 0 for neither in time, else 1 or 2.
int WaitForEither(TmuxSession& s, const std::string& a, const std::string& b,
                  double seconds = kPatience) {
  int seen = 0;
  WaitUntil([&] {
    const std::string screen = s.Screen();
    seen = screen.find(a) != std::string::npos ? 1 : screen.find(b) != std::string::npos ? 2 : 0;
    return seen != 0;
  }, seconds);
  return seen;
}

// The dice set by hand: Insert, one face per die in play, Ctrl+Q.
void SetDice(TmuxSession& s, const std::string& faces) {
  s.Keys("IC");
  for (char f : faces) s.Type(std::string(1, f));
  s.Keys("C-q");
}

TEST(GameTmux, AShortGameToTheWinnersAnnouncementAndBackToTheMainMenu) {
  const std::string script = ShellQuote(ZORP_BINARY) + "; echo EXIT=$?; exec sleep 60";
  TmuxSession s("sh -c " + ShellQuote(script), 80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  if (!s.ok()) GTEST_SKIP() << "tmux not available";

  ASSERT_TRUE(s.WaitFor("a game of six dice")) << s.Screen();
  s.Type("x");
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  s.Keys("Enter");  // Play a new game
  ASSERT_TRUE(s.WaitFor("How many want to play (1-6)?")) << s.Screen();
  s.Type("1");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Who is PLAYER # 1 ?")) << s.Screen();
  s.Type("ann");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Winning Score (10-900)?")) << s.Screen();
  s.Type("10");
  s.Keys("Enter");

  ASSERT_TRUE(s.WaitFor("Yo,   ann!")) << s.Screen();
  EXPECT_TRUE(s.WaitForRow(13, "Press <T> to TOSS them bones!")) << s.Screen();
  EXPECT_TRUE(s.WaitForRow(16, "ANN    is the Current Player")) << s.Screen();
  EXPECT_TRUE(s.WaitForRow(10, "PLAYER 1")) << s.Screen();

  // A real throw: up to about six seconds of tumbling dice.
  s.Type("t");
  const int outcome = WaitForEither(s, "SELECT/DESELECT", "ZORP!  on your first roll");
  ASSERT_NE(outcome, 0) << s.Screen();
  bool zorp = outcome == 2;
  if (zorp) {  // 500 points down; the next turn starts at the prompt
    s.Type(" ");
    ASSERT_TRUE(s.WaitFor("Yo,   ann!")) << s.Screen();
    EXPECT_TRUE(s.WaitForRow(13, "-500")) << s.Screen();
  }
  SetDice(s, "111111");  // from the selection or from the prompt: six ONEs
  ASSERT_TRUE(s.WaitFor("SELECT/DESELECT")) << s.Screen();
  s.Keys("C-s");
  ASSERT_TRUE(s.WaitFor("SIX 1 's ===========> 8000 points")) << s.Screen();
  EXPECT_TRUE(s.WaitFor("POINTS THIS ROLL ===> 8000")) << s.Screen();
  s.Type(" ");

  // Six fresh dice that must be thrown; set by hand again.
  ASSERT_TRUE(s.WaitFor("Press <T> to TOSS them bones!")) << s.Screen();
  EXPECT_TRUE(s.WaitForRow(22, "8,000")) << s.Screen();
  SetDice(s, "111155");
  ASSERT_TRUE(s.WaitFor("SELECT/DESELECT")) << s.Screen();
  s.Type("12345s");
  ASSERT_TRUE(s.WaitFor("FOUR 1 's ==========> 2000 points")) << s.Screen();
  EXPECT_TRUE(s.WaitFor("1 FIVE  ============>   50 points")) << s.Screen();
  s.Type(" ");
  ASSERT_TRUE(s.WaitFor("Press <^Q> to QUIT and keep this turn's points")) << s.Screen();
  EXPECT_TRUE(s.WaitForRow(22, "10,050")) << s.Screen();
  s.Keys("C-q");

  if (zorp) {  // 9,550 banked: one more turn to get over the top
    ASSERT_TRUE(s.WaitFor("9,550")) << s.Screen();
    SetDice(s, "111234");
    ASSERT_TRUE(s.WaitFor("SELECT/DESELECT")) << s.Screen();
    s.Type("123s");
    ASSERT_TRUE(s.WaitFor("THREE 1 's")) << s.Screen();
    s.Type(" ");
    ASSERT_TRUE(s.WaitFor("Press <^Q> to QUIT")) << s.Screen();
    s.Keys("C-q");
  }

  ASSERT_TRUE(s.WaitFor("ann, you rascal, you pulled it off!")) << s.Screen();
  EXPECT_TRUE(s.WaitFor("Well boys and girls, that about wraps this ZORP up!")) << s.Screen();
  EXPECT_TRUE(s.WaitForGone("PLAYER 1")) << s.Screen();  // lower screen cleared
  s.Type(" ");
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();

  s.Keys("Escape");
  ASSERT_TRUE(s.WaitFor("Do you really want to QUIT?")) << s.Screen();
  s.Type("y");
  ASSERT_TRUE(s.WaitFor("EXIT=0")) << s.Screen();
}

TEST(GameTmux, APersonAgainstTheComputerWhoseTurnRunsWithNoKeyPressed) {
  TmuxSession s(ShellQuote(ZORP_BINARY), 80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  struct Step {
    const char* waitFor;
    const char* type;
  };
  const Step kSetUp[] = {
      {"ZORP! Main Menu", ""},          {"How many want to play (1-6)?", "2"},
      {"Who is PLAYER # 1 ?", "ann"},   {"Who is PLAYER # 2 ?", "COMPUTER"},
      {"Winning Score (10-900)?", "10"},
  };
  ASSERT_TRUE(s.WaitFor("a game of six dice")) << s.Screen();
  s.Type("x");
  for (const Step& step : kSetUp) {
    ASSERT_TRUE(s.WaitFor(step.waitFor)) << s.Screen();
    s.Type(step.type);
    s.Keys("Enter");
  }
  ASSERT_TRUE(s.WaitFor("Yo,   ann!")) << s.Screen();
  SetDice(s, "234662");  // ann's turn ends at once in a ZORP!
  ASSERT_TRUE(s.WaitFor("ZORP!  on your first roll")) << s.Screen();
  s.Type(" ");

  // From here on nobody presses a key: the computer throws, marks, scores
  // and banks or loses its turn to a ZORP!, and ann's prompt comes again.
  ASSERT_TRUE(s.WaitFor("COMPUTER is the Current Player")) << s.Screen();
  // (A first turn of 10,000 or more would show the final-round notice,
  // which waits for ann's key.)
  const int end = WaitForEither(s, "Yo,   ann!", "COMPUTER has gone over the top!", 300);
  ASSERT_NE(end, 0) << s.Screen();
  if (end == 1) {
    EXPECT_NE(s.Row(16).find("ANN    is the Current Player"), std::string::npos) << s.Screen();
  }
}

}  // namespace
}  // namespace zorp::test
