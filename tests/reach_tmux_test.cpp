// The game as a user gets it: Alt+digit for the function keys that many
// terminals keep for themselves, and the program that `cmake --install`
// puts in place, started in an empty directory.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/tmux.h"
#include "support/tmuxgame.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;
const std::vector<std::string> kUtf8 = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

TEST(ReachTmux, AltDigitsActAsTheFunctionKeys) {
  TmuxSession s(ZORP_BINARY, 80, 25, kUtf8);
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "kim", &why)) << why;
  const std::string prompt = s.Screen();
  s.Keys("M-1");  // F1: the help keys
  ASSERT_TRUE(s.WaitFor("ZORP! Help Keys")) << s.Screen();
  s.Keys("M-1");  // the keys are off in there: an ordinary key that closes it
  ASSERT_TRUE(s.WaitFor("Yo,   kim!")) << s.Screen();
  s.Keys("M-2");  // F2: help for a throw the player must take
  ASSERT_TRUE(s.WaitFor(" H1 ")) << s.Screen();
  s.Type("x");
  s.Keys("M-0");  // F10: the Save/Quit menu
  ASSERT_TRUE(s.WaitFor("ZORP! Save/Quit")) << s.Screen();
  s.Keys("Escape");
  for (int i = 0; i < 100 && s.Screen() != prompt; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(s.Screen(), prompt) << "every window went without a trace";
}

TEST(ReachTmux, TheInstalledGameUnpacksAndPlays) {
  std::string prefix = "/tmp/zorp-installed-XXXXXX";
  ASSERT_NE(mkdtemp(prefix.data()), nullptr);
  fs::path build = fs::path(ZORP_BINARY).parent_path();
  std::string command = "cmake --install " + ShellQuote(build.string()) + " --prefix " +
                        ShellQuote(prefix) + " --strip > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  {
    TmuxSession s(prefix + "/" ZORP_INSTALL_BINDIR "/zorp", 80, 25, kUtf8);
    if (!s.ok()) GTEST_SKIP() << "tmux not available";
    std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "kim", &why)) << why;
    s.Type("t");
    bool thrown = false;
    for (int i = 0; i < 10 && !thrown; ++i)
      thrown = s.WaitFor("SELECT/DESELECT", 1) || s.WaitFor("ZORP!  on your first roll", 0.01);
    EXPECT_TRUE(thrown) << s.Screen();
    for (const char* name : {"promo.scr", "overview.scr", "play.scr", "help.scr"})
      EXPECT_TRUE(fs::is_regular_file(fs::path(s.dir()) / name)) << name;
  }
  EXPECT_TRUE(fs::is_regular_file(prefix + "/" ZORP_INSTALL_MANDIR "/man6/zorp.6"));
  fs::remove_all(prefix);
}

}  // namespace
}  // namespace zorp::test
