// The real program in a real terminal: the start-up notice, the Main Menu
// over it, the overview and back, the quit prompt refused and then
// accepted, and the terminal handed back in a sane state afterwards.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/tmux.h"

namespace zorp::test {
namespace {

// `len` glyphs of a screen row from column `col` (1-based), still UTF-8.
std::string Cells(const std::string& row, int col, int len) {
  size_t start = std::string::npos, end = row.size();
  int glyph = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    if ((static_cast<unsigned char>(row[i]) & 0xC0) == 0x80) continue;  // continuation byte
    ++glyph;
    if (glyph == col) start = i;
    if (glyph == col + len) {
      end = i;
      break;
    }
  }
  return start == std::string::npos ? std::string() : row.substr(start, end - start);
}

// Waits until those cells of a row read `expected`; what they read last.
std::string WaitForCells(TmuxSession& s, int row, int col, int len, const std::string& expected) {
  std::string seen;
  WaitUntil([&] { return (seen = Cells(s.Row(row), col, len)) == expected; });
  return seen;
}

// The words of `stty -a` output: "icanon", "-echo", ...
bool HasMode(const std::string& stty, const std::string& mode) {
  std::istringstream in(stty);
  std::string word;
  while (in >> word) {
    if (!word.empty() && word.back() == ';') word.pop_back();
    if (word == mode) return true;
  }
  return false;
}

TEST(MainMenuTmux, WalksTheMenuOverviewAndQuitPromptAndGivesTheTerminalBack) {
  const std::string script =
      ShellQuote(ZORP_BINARY) + "; echo EXIT=$?; stty -a; echo STTY DONE; exec sleep 60";
  TmuxSession s("sh -c " + ShellQuote(script), 80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  if (!s.ok()) GTEST_SKIP() << "tmux not available";

  ASSERT_TRUE(s.WaitFor("a game of six dice")) << s.Screen();
  s.Keys("F1");  // any key leaves the notice; the hot keys are off
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  const struct {
    int row, col, len;
    const char* cells;
  } kMenu[] = {
      {15, 42, 25, "╔═══ ZORP! Main Menu ═══╗"},
      {16, 42, 25, "║  Play a new game      ║"},
      {20, 42, 25, "╚════ ↑↓ ◄─┘ <ESC> ═════╝"},
      {9, 9, 20, "~  a game of six dic"},  // the notice stays under it
  };
  for (const auto& m : kMenu)
    EXPECT_EQ(WaitForCells(s, m.row, m.col, m.len, m.cells), m.cells) << s.Screen();

  s.Keys("Down");
  s.Keys("Down");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("To learn ZORP!")) << s.Screen();
  EXPECT_TRUE(s.WaitForGone("ZORP! Main Menu")) << s.Screen();
  s.Keys("x");
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  EXPECT_EQ(WaitForCells(s, 3, 6, 14, "To learn ZORP!"), "To learn ZORP!");  // the menu is over the overview

  s.Keys("Escape");
  ASSERT_TRUE(s.WaitFor("Do you really want to QUIT? <Y>es <N>o")) << s.Screen();
  const char* quit = "║ Do you really want to QUIT? <Y>es <N>o  ║";
  EXPECT_EQ(WaitForCells(s, 12, 19, 43, quit), quit);
  s.Type("n");
  ASSERT_TRUE(s.WaitForGone("Do you really want to QUIT?")) << s.Screen();
  EXPECT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();

  s.Keys("Escape");
  ASSERT_TRUE(s.WaitFor("Do you really want to QUIT?")) << s.Screen();
  s.Type("y");
  ASSERT_TRUE(s.WaitFor("STTY DONE")) << s.Screen();  // after the game's exit and all of stty -a
  const std::string screen = s.Screen();
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("ZORP! Main Menu"), std::string::npos) << screen;
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost", "onlcr", "ixon"})
    EXPECT_TRUE(HasMode(screen, mode)) << mode << "\n" << screen;
  for (const char* mode : {"-icanon", "-echo", "-isig", "-icrnl", "-opost"})
    EXPECT_FALSE(HasMode(screen, mode)) << mode << "\n" << screen;
  EXPECT_EQ(s.Format("#{alternate_on}"), "0");  // the game's last output came before the shell's
  EXPECT_EQ(s.Format("#{cursor_flag}"), "1");
}

}  // namespace
}  // namespace zorp::test
