// A window resized while the game is busy: in a menu, in a line input and
// in the middle of a throw. Back at 80 x 25 the screen is drawn again cell
// for cell as it was, and nothing typed or thrown is lost.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/tmux.h"
#include "support/tmuxgame.h"

namespace zorp::test {
namespace {

const std::vector<std::string> kUtf8 = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Shrinks the window below 80 x 25 until the notice shows, then gives the
// room back and waits until the screen is `before` again.
bool ShrinkAndRestore(TmuxSession& s, const std::string& before) {
  s.Resize(70, 20);
  if (!s.WaitFor("at least 80 x 25")) return false;
  s.Resize(80, 25);
  return WaitUntil([&] { return s.Screen() == before; });
}

class ResizeTmux : public ::testing::Test {
 protected:
  ResizeTmux() : s(ZORP_BINARY, 80, 25, kUtf8) {}
  TmuxSession s;
};

TEST_F(ResizeTmux, InAMenuAndInALineInputNothingIsLost) {
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  ASSERT_TRUE(s.WaitFor("a game of six dice")) << s.Screen();
  s.Type("x");
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  s.Keys("Down");
  std::string menu = s.SettledScreen();
  ASSERT_TRUE(ShrinkAndRestore(s, menu)) << s.Screen();
  s.Keys("Up");
  s.Keys("Enter");  // the highlight was kept: item 1 is the new game
  ASSERT_TRUE(s.WaitFor("How many want to play")) << s.Screen();
  s.Type("1");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Who is PLAYER # 1 ?")) << s.Screen();
  s.Type("ab");
  ASSERT_TRUE(s.WaitFor("Who is PLAYER # 1 ? ab")) << s.Screen();
  std::string field = s.SettledScreen();
  ASSERT_TRUE(ShrinkAndRestore(s, field)) << s.Screen();
  s.Type("c");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Winning Score (10-900)?")) << s.Screen();
  s.Type("10");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Yo,   abc!")) << s.Screen();  // the field kept what was typed
}

TEST_F(ResizeTmux, InTheMiddleOfAThrowTheDiceGoOnAndTheScreenComesBack) {
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "zed", &why)) << why;
  s.Type("t");
  // under way once the prompt has gone; a throw takes at least 15 frames of 0.0945 s
  ASSERT_TRUE(s.WaitForGone("Press <T> to TOSS them bones!")) << s.Screen();
  s.Resize(70, 20);
  ASSERT_TRUE(s.WaitFor("at least 80 x 25")) << s.Screen();
  Pause(200);  // a few frames go by in the small window
  s.Resize(80, 25);
  // the throw carries on and ends in a selection or a ZORP!
  bool ended = WaitUntil([&] {
    std::string screen = s.Screen();
    return screen.find("SELECT/DESELECT") != std::string::npos ||
           screen.find("ZORP!  on your first roll") != std::string::npos;
  });
  ASSERT_TRUE(ended) << s.Screen();
  std::string after = s.SettledScreen();
  EXPECT_NE(s.Row(1).find("Press F1 for Help"), std::string::npos) << after;
  EXPECT_NE(s.Row(8).find("ONE"), std::string::npos) << after;
  EXPECT_NE(s.Row(10).find("PLAYER 1"), std::string::npos) << after;
  EXPECT_NE(s.Row(16).find("ZED    is the Current Player"), std::string::npos) << after;
  // and one more resize there gives the very same screen back
  EXPECT_TRUE(ShrinkAndRestore(s, after)) << s.Screen();
}

}  // namespace
}  // namespace zorp::test
