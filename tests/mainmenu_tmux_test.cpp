// The real program in a real terminal: the start-up notice, the Main Menu
// over it, the overview and back, the quit prompt refused and then
// accepted, and the terminal handed back in a sane state afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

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

// Waits until `text` is no longer on the screen.
bool WaitGone(TmuxSession& s, const std::string& text, double seconds = 5) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (s.Screen().find(text) != std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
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
  const std::string script = ShellQuote(ZORP_BINARY) + "; echo EXIT=$?; stty -a; exec sleep 60";
  TmuxSession s("sh -c " + ShellQuote(script), 80, 25, {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
  if (!s.ok()) GTEST_SKIP() << "tmux not available";

  ASSERT_TRUE(s.WaitFor("a game of six dice")) << s.Screen();
  s.Keys("F1");  // any key leaves the notice; the hot keys are off
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  EXPECT_EQ(Cells(s.Row(15), 42, 25), "╔═══ ZORP! Main Menu ═══╗") << s.Screen();
  EXPECT_EQ(Cells(s.Row(16), 42, 25), "║  Play a new game      ║");
  EXPECT_EQ(Cells(s.Row(20), 42, 25), "╚════ ↑↓ ◄─┘ <ESC> ═════╝");
  EXPECT_EQ(Cells(s.Row(9), 9, 20), "~  a game of six dic");  // the notice stays under it

  s.Keys("Down");
  s.Keys("Down");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("To learn ZORP!")) << s.Screen();
  EXPECT_EQ(s.Screen().find("ZORP! Main Menu"), std::string::npos);
  s.Keys("x");
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  EXPECT_EQ(Cells(s.Row(3), 6, 14), "To learn ZORP!");  // the menu is over the overview

  s.Keys("Escape");
  ASSERT_TRUE(s.WaitFor("Do you really want to QUIT? <Y>es <N>o")) << s.Screen();
  EXPECT_EQ(Cells(s.Row(12), 19, 43),
            "║ Do you really want to QUIT? <Y>es <N>o  ║");
  s.Type("n");
  ASSERT_TRUE(WaitGone(s, "Do you really want to QUIT?")) << s.Screen();
  EXPECT_NE(s.Screen().find("ZORP! Main Menu"), std::string::npos);

  s.Keys("Escape");
  ASSERT_TRUE(s.WaitFor("Do you really want to QUIT?")) << s.Screen();
  s.Type("y");
  ASSERT_TRUE(s.WaitFor("EXIT=")) << s.Screen();
  ASSERT_TRUE(s.WaitFor("speed")) << s.Screen();  // stty -a has printed
  const std::string screen = s.Screen();
  EXPECT_NE(screen.find("EXIT=0"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("ZORP! Main Menu"), std::string::npos) << screen;
  for (const char* mode : {"icanon", "echo", "isig", "icrnl", "opost", "onlcr", "ixon"})
    EXPECT_TRUE(HasMode(screen, mode)) << mode << "\n" << screen;
  for (const char* mode : {"-icanon", "-echo", "-isig", "-icrnl", "-opost"})
    EXPECT_FALSE(HasMode(screen, mode)) << mode << "\n" << screen;
  EXPECT_EQ(s.Format("#{alternate_on}"), "0");
  EXPECT_EQ(s.Format("#{cursor_flag}"), "1");
}

}  // namespace
}  // namespace zorp::test
