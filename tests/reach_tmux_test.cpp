// The game as a user gets it: Alt+digit for the function keys that many
// terminals keep for themselves, the program that `cmake --install` puts
// in place, started in an empty directory, and that program over the
// screen files an earlier version left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/screens.h"
#include "support/tempdir.h"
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
  const std::string prompt = s.SettledScreen();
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
  std::string shown;
  WaitUntil([&] { return (shown = s.Screen()) == prompt; });
  EXPECT_EQ(shown, prompt) << "every window went without a trace";
}

// Installed as a package would be: into a staging directory (DESTDIR),
// wherever the configured install directories point. The installed game
// keeps its screen files in $XDG_DATA_HOME/zorp.
TEST(ReachTmux, TheInstalledGameUnpacksAndPlays) {
  TempDir stage("zorp-installed");
  ASSERT_TRUE(stage.ok());
  fs::path build = fs::path(ZORP_BINARY).parent_path();
  std::string command = "DESTDIR=" + ShellQuote(stage.path().string()) + " cmake --install " +
                        ShellQuote(build.string()) + " --strip > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_TRUE(fs::is_regular_file(stage.path().string() + ZORP_INSTALLED_MANPAGE));
  TmuxSession s(stage.path().string() + ZORP_INSTALLED_BINARY, 80, 25, kUtf8);
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "kim", &why)) << why;
  s.Type("t");
  bool thrown = WaitUntil([&] {
    std::string screen = s.Screen();
    return screen.find("SELECT/DESELECT") != std::string::npos ||
           screen.find("ZORP!  on your first roll") != std::string::npos;
  });
  EXPECT_TRUE(thrown) << s.Screen();
  // its screen files went to the data folder, and nothing to where it started
  for (const char* name : {"promo.scr", "overview.scr", "play.scr", "help.scr"})
    EXPECT_TRUE(fs::is_regular_file(fs::path(s.dataHome()) / "zorp" / name)) << name;
  EXPECT_TRUE(fs::is_empty(s.dir()));
}

void Spit(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The data folder holds an earlier version's promo.scr and an overview.scr
// the player edited: the installed program (as built, before the install
// strips it) shows its own start-up notice and keeps the edited overview.
TEST(ReachTmux, AnUpgradeReplacesTheEarlierVersionsScreenAndKeepsTheEditedOne) {
  TempDir data("zorp-upgrade");
  ASSERT_TRUE(data.ok());
  const fs::path folder = data.path() / "zorp";
  fs::create_directory(folder);
  const std::string built = ZORP_DATA_DIR;
  std::vector<uint8_t> edited = FileBytes(built + "/OVERVIEW.SCR");
  ASSERT_GT(edited.size(), 7u);
  edited[7] = '#';  // the top left corner's glyph
  Spit(folder / "promo.scr", FileBytes(std::string(ZORP_SOURCE_DIR) + "/tests/data/promo-54aff88.bin"));
  Spit(folder / "overview.scr", edited);
  const std::string installed = fs::path(ZORP_BINARY).parent_path() / "zorp-installed";
  std::vector<std::string> env = kUtf8;
  env.push_back("XDG_DATA_HOME=" + data.path().string());
  TmuxSession s(installed, 80, 25, env);
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  ASSERT_TRUE(s.WaitFor("Press <any key> to start")) << s.Screen();
  EXPECT_EQ(FileBytes(folder / "promo.scr"), FileBytes(built + "/PROMO.SCR"));
  EXPECT_EQ(FileBytes(folder / "overview.scr"), edited);
}

}  // namespace
}  // namespace zorp::test
