// The real program in a real terminal: F4 at a throw prompt and in a
// selection opens the coach over the game, and any key closes it.
#include <gtest/gtest.h>

#include <string>

#include "support/tmux.h"
#include "support/tmuxgame.h"

namespace zorp::test {
namespace {

TEST(CoachTmux, F4AtAPromptAndInASelection) {
  TmuxSession s(ShellQuote(ZORP_BINARY), 80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "ann", &why)) << why;

  s.Keys("F4");
  ASSERT_TRUE(s.WaitFor(" ZORP! Coach ")) << s.Screen();
  EXPECT_TRUE(s.WaitFor("bank: not allowed on the first throw")) << s.Screen();
  EXPECT_NE(s.Screen().find("║ throw "), std::string::npos) << s.Screen();
  EXPECT_NE(s.Screen().find("ann gave away 0 points in 0 choices"), std::string::npos) << s.Screen();
  EXPECT_NE(s.Screen().find("<any key> continues"), std::string::npos) << s.Screen();
  s.Type(" ");
  ASSERT_TRUE(s.WaitForGone(" ZORP! Coach ")) << s.Screen();
  EXPECT_TRUE(s.WaitForRow(13, "Press <T> to TOSS them bones!")) << s.Screen();

  // Dice set by hand, the ONE marked.
  s.Keys("IC");
  s.Type("152336");
  s.Keys("C-q");
  ASSERT_TRUE(s.WaitFor("SELECT/DESELECT")) << s.Screen();
  s.Type("1");
  ASSERT_TRUE(s.WaitForRow(9, "SAVED")) << s.Screen();
  s.Keys("F4");
  ASSERT_TRUE(s.WaitFor(" ZORP! Coach ")) << s.Screen();
  EXPECT_TRUE(s.WaitFor("yours: keep 1 ")) << s.Screen();
  const std::string window = s.Screen();
  EXPECT_NE(window.find("║ keep 1 5 "), std::string::npos) << window;
  EXPECT_NE(window.find("║ keep 5 "), std::string::npos) << window;
  s.Type(" ");
  ASSERT_TRUE(s.WaitForGone(" ZORP! Coach ")) << s.Screen();
  s.Type("s");
  EXPECT_TRUE(s.WaitFor("1 ONE  =============>  100 points")) << s.Screen();
}

}  // namespace
}  // namespace zorp::test
