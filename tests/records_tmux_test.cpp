// The records in the real program, in a real terminal: a short game of one
// player to its winner, then F7 in a new game shows the name and the game,
// and `zorp --records` prints the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/tempdir.h"
#include "support/tmux.h"
#include "support/tmuxgame.h"

namespace zorp::test {
namespace {

// The dice laid with Insert, the marked ones scored, the breakdown closed.
bool ScoreByHand(TmuxSession& s, const std::string& faces, const std::string& marks) {
  s.Keys("IC");
  s.Type(faces);
  s.Keys("C-q");
  if (!s.WaitFor("SELECT/DESELECT")) return false;
  s.Type(marks + "s");
  if (!s.WaitFor("POINTS THIS ROLL")) return false;
  s.Type(" ");
  return s.WaitFor("TOSS them bones!");
}

TEST(RecordsTmux, AGameWonShowsInF7AndInZorpRecords) {
  TempDir data("zorp-data");
  const std::string home = data.path().string();
  TmuxSession s(ZORP_BINARY, 80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8", "XDG_DATA_HOME=" + home});
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "kim", &why)) << why;
  // six ONES (8,000), then five of six fresh dice (4,000), banked: 12,000
  ASSERT_TRUE(ScoreByHand(s, "111111", "123456")) << s.Screen();
  ASSERT_TRUE(ScoreByHand(s, "111112", "12345")) << s.Screen();
  s.Keys("C-q");
  ASSERT_TRUE(s.WaitFor("kim, you rascal, you pulled it off!")) << s.Screen();
  s.Type(" ");
  ASSERT_TRUE(FromMainMenuToThrowPrompt(s, "ann", &why)) << why;
  s.Keys("F7");
  ASSERT_TRUE(s.WaitFor(" ZORP! Records ")) << s.Screen();
  // dice set by hand count in no best; kim followed the coach in his two choices
  EXPECT_TRUE(s.WaitFor("kim           1     1 100%           -          -  12,000.0          0.0")) << s.Screen();
  EXPECT_TRUE(s.WaitFor("*kim 12,000")) << s.Screen();
  s.Type("x");
  EXPECT_TRUE(s.WaitForGone(" ZORP! Records ")) << s.Screen();

  const std::string table = s.Run("XDG_DATA_HOME='" + home + "' " + ZORP_BINARY + " --records");
  EXPECT_TRUE(table.starts_with("NAME      GAMES  WINS  WON  BEST SCORE")) << table;
  EXPECT_NE(table.find("\nkim           1     1 100%           -          -  12,000.0          0.0\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("  *kim 12,000\n"), std::string::npos) << table;
}

}  // namespace
}  // namespace zorp::test
