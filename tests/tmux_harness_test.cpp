// The tmux harness itself: a command's output is read back, keys reach it,
// and its exit status is seen.
#include "support/tmux.h"

#include <gtest/gtest.h>

namespace zorp::test {
namespace {

TEST(TmuxHarness, RunsACommandTypesIntoItAndSeesItEnd) {
  TmuxSession s("sh -c 'printf \"ready\\n\"; read line; echo \"got $line\"; exit 3'", 80, 25);
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  EXPECT_FALSE(s.WaitForExit(0));
  EXPECT_EQ(s.ExitStatus(), -1);
  ASSERT_TRUE(s.WaitFor("ready"));
  EXPECT_EQ(s.Row(1).substr(0, 5), "ready");
  EXPECT_EQ(s.Row(1).size(), 80u);  // rows keep their trailing spaces
  EXPECT_NE(s.Run("stty -a < \"$PANE_TTY\"").find("icanon"), std::string::npos);
  s.Type("zorp");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("got zorp"));
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 3);
}

}  // namespace
}  // namespace zorp::test
