// Saved games in the real program, in a real terminal: saved with F10 and
// loaded in a new process; saved by a hang-up at a throw prompt and loaded;
// a damaged file listed as damaged, refused and left byte for byte; and a
// saves folder that cannot be made, which is told and the game goes on.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/tmux.h"
#include "support/tmuxgame.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kUtf8 = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};

std::vector<std::string> WithData(const std::string& data) {
  std::vector<std::string> env = kUtf8;
  env.push_back("XDG_DATA_HOME=" + data);
  return env;
}

std::vector<fs::path> SaveFiles(const std::string& data) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(data + "/zorp/saves", ec))
    if (e.path().extension() == ".save") files.push_back(e.path());
  return files;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// From the start-up notice through the Main Menu into the saved games' menu.
bool ToSavedGames(TmuxSession& s) {
  if (!s.WaitFor("a game of six dice")) return false;
  s.Type("x");
  if (!s.WaitFor("ZORP! Main Menu")) return false;
  s.Keys("Down");
  s.Keys("Enter");
  return s.WaitFor("ZORP! Saved Games");
}

// The saved game loaded in a new program shows the throw prompt as it was,
// every cell in its colours.
void ExpectLoadedAsItWas(const std::string& data, const std::string& prompt) {
  TmuxSession s(ZORP_BINARY, 80, 25, WithData(data));
  ASSERT_TRUE(ToSavedGames(s)) << s.Screen();
  EXPECT_TRUE(s.WaitFor("kim 0")) << s.Screen();  // the players with their scores
  s.Keys("Enter");
  std::string shown;
  EXPECT_TRUE(WaitUntil([&] {
    s.SettledScreen();
    return (shown = s.ScreenWithColours()) == prompt;
  })) << shown << "\n---\n" << prompt;
}

TEST(SavesTmux, SavedWithF10AndLoadedInANewProcess) {
  TempDir data("zorp-data");
  std::string prompt;
  {
    TmuxSession s(ZORP_BINARY, 80, 25, WithData(data.path().string()));
    if (!s.ok()) GTEST_SKIP() << "tmux not available";
    std::string why;
    ASSERT_TRUE(ToThrowPrompt(s, "kim", &why)) << why;
    // Two dice scored by hand first: the prompt then shows them blank, the
    // turn's 150 points and the choice to bank, each in its colours.
    s.Keys("IC");
    s.Type("152346");
    s.Keys("C-q");
    ASSERT_TRUE(s.WaitFor("SELECT/DESELECT")) << s.Screen();
    s.Type("12s");
    ASSERT_TRUE(s.WaitFor("POINTS THIS ROLL ===>  150")) << s.Screen();
    s.Type(" ");
    ASSERT_TRUE(s.WaitFor("Press <T> to TOSS them bones!")) << s.Screen();
    s.SettledScreen();
    prompt = s.ScreenWithColours();
    s.Keys("F10");
    ASSERT_TRUE(s.WaitFor("ZORP! Save/Quit")) << s.Screen();
    s.Keys("Enter");
    EXPECT_TRUE(s.WaitFor("Save Game and Quit - game saved.")) << s.Screen();
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 0);
  }
  ASSERT_EQ(SaveFiles(data.path().string()).size(), 1u);
  ExpectLoadedAsItWas(data.path().string(), prompt);
}

TEST(SavesTmux, AHangUpAtAThrowPromptSavesTheGame) {
  TempDir data("zorp-data");
  std::string prompt;
  {
    TmuxSession s(ZORP_BINARY, 80, 25, WithData(data.path().string()));
    if (!s.ok()) GTEST_SKIP() << "tmux not available";
    std::string why;
    ASSERT_TRUE(ToThrowPrompt(s, "kim", &why)) << why;
    s.SettledScreen();
    prompt = s.ScreenWithColours();
    ASSERT_EQ(kill(s.Pid(), SIGHUP), 0);
    ASSERT_TRUE(s.WaitForExit());
    EXPECT_EQ(s.ExitStatus(), 128 + SIGHUP);  // ended by the signal all the same
  }
  ASSERT_EQ(SaveFiles(data.path().string()).size(), 1u);
  ExpectLoadedAsItWas(data.path().string(), prompt);
}

TEST(SavesTmux, ADamagedFileIsListedAsDamagedAndLeftByteForByte) {
  TempDir data("zorp-data");
  const fs::path saves = data.path() / "zorp" / "saves";
  fs::create_directories(saves);
  const std::string bytes = "ZORP saved game\nversion 1\nplayers 9\nend\n";
  std::ofstream(saves / "broken.save") << bytes;
  TmuxSession s(ZORP_BINARY, 80, 25, WithData(data.path().string()));
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  ASSERT_TRUE(ToSavedGames(s)) << s.Screen();
  EXPECT_TRUE(s.WaitFor("damaged: broken.save")) << s.Screen();
  s.Keys("Enter");
  EXPECT_TRUE(s.WaitFor("broken.save: line 3: players 9 is out of range")) << s.Screen();
  s.Type("x");
  EXPECT_TRUE(s.WaitFor("ZORP! Saved Games")) << s.Screen();  // the menu again
  s.Keys("Escape");
  EXPECT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  EXPECT_EQ(Slurp(saves / "broken.save"), bytes);
}

// XDG_DATA_HOME names a regular file: no saves folder can be made there.
TEST(SavesTmux, AnUnusableFolderIsToldAndTheGameGoesOn) {
  TempDir data("zorp-data");
  const std::string file = (data.path() / "not-a-folder").string();
  std::ofstream(file) << "x";
  TmuxSession s(ZORP_BINARY, 80, 25, WithData(file));
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "kim", &why)) << why;
  s.Keys("F10");
  ASSERT_TRUE(s.WaitFor("ZORP! Save/Quit")) << s.Screen();
  s.Keys("Enter");
  EXPECT_TRUE(s.WaitFor("The game could not be saved.")) << s.Screen();
  EXPECT_TRUE(s.WaitFor("Not a directory")) << s.Screen();
  s.Type("x");
  EXPECT_TRUE(s.WaitFor("ZORP! Save/Quit")) << s.Screen();
  s.Keys("Escape");
  ASSERT_TRUE(s.WaitForGone("ZORP! Save/Quit")) << s.Screen();
  s.Type("t");  // the game goes on: a throw
  EXPECT_TRUE(WaitUntil([&] {
    const std::string screen = s.Screen();
    return screen.find("SELECT/DESELECT") != std::string::npos ||
           screen.find("ZORP!  on your first roll") != std::string::npos;
  })) << s.Screen();
  EXPECT_EQ(Slurp(file), "x");
}

// Over a file-size limit the write fails (it does not end the program):
// the reason is told and the game goes on.
TEST(SavesTmux, AFileSizeLimitIsToldAndNothingIsKilled) {
  TempDir data("zorp-data");
  const std::string command =
      "sh -c " + ShellQuote("ulimit -f 1 && exec \"$0\"") + " " + ShellQuote(ZORP_BINARY);
  TmuxSession s(command, 80, 25, WithData(data.path().string()));
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "kim", &why)) << why;
  s.Keys("F10");
  ASSERT_TRUE(s.WaitFor("ZORP! Save/Quit")) << s.Screen();
  s.Keys("Enter");
  EXPECT_TRUE(s.WaitFor("File too large")) << s.Screen();
  s.Type("x");
  EXPECT_TRUE(s.WaitFor("ZORP! Save/Quit")) << s.Screen();
  EXPECT_EQ(s.ExitStatus(), -1);  // still running
  EXPECT_TRUE(SaveFiles(data.path().string()).empty());
}

// A crash is no way out that saves: the terminal is given back, and no
// file is written.
TEST(SavesTmux, ACrashSignalSavesNothing) {
  TempDir data("zorp-data");
  TmuxSession s(ZORP_BINARY, 80, 25, WithData(data.path().string()));
  if (!s.ok()) GTEST_SKIP() << "tmux not available";
  std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "kim", &why)) << why;
  ASSERT_EQ(kill(s.Pid(), SIGSEGV), 0);
  ASSERT_TRUE(s.WaitForExit());
  EXPECT_EQ(s.ExitStatus(), 128 + SIGSEGV);
  EXPECT_TRUE(SaveFiles(data.path().string()).empty());
}

}  // namespace
}  // namespace zorp::test
