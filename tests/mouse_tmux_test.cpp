// The mouse on a real terminal (tmux): reporting on from the first screen,
// off after every way out; clicks written into the pane as the terminal
// sends them mark dice and score them as the keys do, choose a Main Menu
// item, close a help window and throw by the <T> on the screen.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "support/recorded.h"
#include "support/tmux.h"
#include "support/tmuxgame.h"

namespace zorp::test {
namespace {

const std::string kGame = ZORP_BINARY;

#define REQUIRE_TMUX(session) \
  if (!(session).ok()) GTEST_SKIP() << "tmux is not available"

// A left click at (row, col) in the SGR form: the press and the release.
std::string LeftClick(int row, int col) {
  const std::string at = std::to_string(col) + ";" + std::to_string(row);
  return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

// The same click in the legacy form (for a terminal that knows no other).
std::string LegacyClick(int row, int col) {
  auto byte = [](int v) { return static_cast<char>(32 + v); };
  return std::string("\x1b[M") + byte(0) + byte(col) + byte(row) + "\x1b[M" + byte(3) + byte(col) + byte(row);
}

// Where `text` first stands on the screen: its row and column (from 1,
// counted in characters, not bytes), or (0, 0).
std::pair<int, int> Find(TmuxSession& s, const std::string& text) {
  for (int r = 1; r <= 25; ++r) {
    const std::string row = s.Row(r);
    const size_t at = row.find(text);
    if (at == std::string::npos) continue;
    int col = 1;
    for (size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
    return {r, col};
  }
  return {0, 0};
}

// Columns of the middle of each die's picture (rows 4-6), and of its frame.
constexpr int kDieMiddle[7] = {0, 10, 22, 34, 47, 59, 71};
constexpr int kDieFrame[7] = {0, 6, 18, 30, 43, 55, 67};

struct WayOut {
  const char* what;
  int sig;  // 0: quit from the Main Menu
};

TEST(MouseTmux, ReportingIsOnDuringTheGameAndOffAfterEveryWayOut) {
  for (const WayOut& w : {WayOut{"quit", 0}, WayOut{"SIGTERM", SIGTERM}, WayOut{"SIGHUP", SIGHUP}}) {
    SCOPED_TRACE(w.what);
    TmuxSession s(Recorded(kGame));
    RecordedEnd end(s);
    REQUIRE_TMUX(s);
    ASSERT_TRUE(s.WaitFor("Welcome")) << s.Screen();
    EXPECT_EQ(s.WaitForFormat("#{mouse_any_flag} #{mouse_sgr_flag}", "1 1"), "1 1") << "from the first screen";
    if (w.sig == 0) {
      s.Keys("Enter");
      ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
      s.Keys("Escape");
      ASSERT_TRUE(s.WaitFor("Do you really want to QUIT?")) << s.Screen();
      s.Type("y");
    } else {
      const int pid = RecordedPid(s);
      ASSERT_GT(pid, 0);
      kill(pid, w.sig);
    }
    EXPECT_NE(WaitForRecord(s, "zorp.status"), "") << "the game did not end";
    ExpectTerminalGivenBack(s, w.what);  // the mouse reporting off among the rest
  }
}

// Without the mouse the notice says nothing of clicking, and the terminal
// gets no reporting.
TEST(MouseTmux, NoMouseLeavesTheMouseToTheTerminal) {
  TmuxSession s(kGame + " --no-mouse");
  REQUIRE_TMUX(s);
  ASSERT_TRUE(s.WaitFor("Alt+1 ... Alt+0 act as")) << s.Screen();
  EXPECT_EQ(s.SettledScreen().find("lick"), std::string::npos) << "the notice says nothing of clicking:\n"
                                                              << s.Screen();
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  EXPECT_EQ(s.Format("#{mouse_any_flag} #{mouse_sgr_flag}"), "0 0");
}

// From the Main Menu, a click on Game Overview; the overview closes by a click.
TEST(MouseTmux, AClickChoosesAMainMenuItem) {
  TmuxSession s(kGame);
  REQUIRE_TMUX(s);
  ASSERT_TRUE(s.WaitFor("Welcome")) << s.Screen();
  s.Send(LeftClick(12, 40));  // the notice takes any click
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  ASSERT_NE(s.Row(18).find("Game Overview"), std::string::npos) << s.Screen();
  s.Send(LeftClick(18, 50));
  ASSERT_TRUE(s.WaitFor("To learn ZORP!")) << s.Screen();
  EXPECT_TRUE(s.WaitForGone("ZORP! Main Menu")) << s.Screen();
  s.Send(LegacyClick(3, 3));
  EXPECT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
}

// A click on the window-too-small notice does nothing once the window is
// big again, while a key typed there counts: the click on Game Overview is
// gone, the Enter chooses the bar's item, Play a new game.
TEST(MouseTmux, AClickOnTheTooSmallNoticeDoesNothing) {
  TmuxSession s(kGame);
  REQUIRE_TMUX(s);
  ASSERT_TRUE(s.WaitFor("Welcome")) << s.Screen();
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  s.Resize(70, 20);
  ASSERT_TRUE(s.WaitFor("at least 80 x 25")) << s.Screen();
  s.Send(LeftClick(18, 50));
  s.Keys("Enter");
  s.Resize(80, 25);
  ASSERT_TRUE(s.WaitFor("How many want to play")) << s.Screen();
  EXPECT_EQ(s.Screen().find("To learn ZORP!"), std::string::npos) << s.Screen();
}

// A legacy report at the name question (ESC [ M and " 5+", a press inside
// the window) and one in the SGR form put nothing into the field.
TEST(MouseTmux, NoByteOfAReportReachesAField) {
  TmuxSession s(kGame);
  REQUIRE_TMUX(s);
  ASSERT_TRUE(s.WaitFor("Welcome")) << s.Screen();
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("ZORP! Main Menu")) << s.Screen();
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("How many want to play")) << s.Screen();
  s.Type("1");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Who is PLAYER # 1 ?")) << s.Screen();
  s.Send(LegacyClick(11, 21) + LeftClick(15, 54));
  s.Type("ann");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Winning Score (10-900)?")) << s.Screen();
  s.Type("10");
  s.Keys("Enter");
  EXPECT_TRUE(s.WaitFor("Yo,   ann!")) << s.Screen();
}

// What a throw gave: 1 the selection, 2 a ZORP! on the first roll, 0 neither in time.
int ThrowOutcome(TmuxSession& s) {
  int seen = 0;
  WaitUntil([&] {
    const std::string screen = s.Screen();
    seen = screen.find("SELECT/DESELECT") != std::string::npos           ? 1
           : screen.find("ZORP!  on your first roll") != std::string::npos ? 2
                                                                         : 0;
    return seen != 0;
  });
  return seen;
}

// Throws until the selection comes (a ZORP! on the first roll passes the dice).
bool ToSelection(TmuxSession& s) {
  for (int tries = 0; tries < 20; ++tries) {
    if (!s.WaitFor("Press <T> to TOSS them bones!")) return false;
    s.Type("t");
    const int seen = ThrowOutcome(s);
    if (seen != 2) return seen == 1;
    s.Type(" ");
  }
  return false;
}

// The breakdown of dice ONE (a 1) and TWO (a 5) marked and scored: by
// keys, or by clicks on the dice and on the <S> of the instructions.
std::string BreakdownOfTwoDice(bool clicks) {
  TmuxSession s(kGame);
  if (!s.ok()) return "no tmux";
  std::string why;
  if (!ToThrowPrompt(s, "ann", &why) || !ToSelection(s)) return "no selection:\n" + s.Screen();
  s.Keys("IC");  // the dice set by hand
  s.Type("152346");
  s.Keys("C-q");
  if (!s.WaitForGone("Die #")) return "the dice setting stayed:\n" + s.Screen();
  if (clicks) {
    s.Send(LeftClick(5, kDieMiddle[1]));
    s.Send(LeftClick(3, kDieFrame[2]));  // the corner of die TWO's frame
    if (!s.WaitForRow(9, "│ SAVED │   │ SAVED │")) return "no marks:\n" + s.Screen();
    const auto [row, col] = Find(s, "<S> to SCORE");
    if (row == 0) return "no <S>:\n" + s.Screen();
    s.Send(LeftClick(row, col + 1));
  } else {
    s.Type("12s");
  }
  if (!s.WaitFor("POINTS THIS ROLL")) return "no breakdown:\n" + s.Screen();
  std::string rows;
  for (int r = 16; r <= 24; ++r) rows += s.Row(r) + "\n";
  return rows;
}

TEST(MouseTmux, ClicksMarkTwoDiceAndScoreThemAsTheKeysDo) {
  if (!TmuxSession("true").ok()) GTEST_SKIP() << "tmux is not available";
  const std::string byKeys = BreakdownOfTwoDice(false);
  EXPECT_NE(byKeys.find("POINTS THIS ROLL ===>  150"), std::string::npos) << byKeys;
  EXPECT_EQ(BreakdownOfTwoDice(true), byKeys);
}

// A click closes the help window and does nothing else; a click on the
// prompt's <T> then throws.
TEST(MouseTmux, AClickClosesAHelpWindowAndTheTOnTheScreenThrows) {
  TmuxSession s(kGame);
  REQUIRE_TMUX(s);
  std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "ann", &why)) << why;
  ASSERT_TRUE(s.WaitForRow(13, "Press <T> to TOSS them bones!")) << s.Screen();
  const std::string prompt = s.SettledScreen();
  s.Keys("F2");  // the help for this moment
  ASSERT_TRUE(s.WaitFor("press <any key> to continue")) << s.Screen();
  const auto [row, col] = Find(s, "<any key> to continue");
  ASSERT_NE(row, 0) << s.Screen();
  s.Send(LeftClick(row, col + 4));
  EXPECT_TRUE(s.WaitForGone("press <any key> to continue")) << s.Screen();
  EXPECT_EQ(s.SettledScreen(), prompt) << "the throw prompt as it was, no throw";
  const auto [promptRow, promptCol] = Find(s, "<T> to TOSS");
  ASSERT_EQ(promptRow, 13) << s.Screen();
  s.Send(LeftClick(promptRow, promptCol + 2));
  EXPECT_NE(ThrowOutcome(s), 0) << "no throw:\n" << s.Screen();
}

// A player named <T>: a click on the name in the greeting does nothing;
// the top bar's F1 opens the help keys, a click on their F3 line the
// winning score; the prompt's own <T> then throws.
TEST(MouseTmux, ThePlayersNameIsNoKeyAndTheNamedFunctionKeysAre) {
  TmuxSession s(kGame);
  REQUIRE_TMUX(s);
  std::string why;
  ASSERT_TRUE(ToThrowPrompt(s, "<T>", &why)) << why;
  ASSERT_TRUE(s.WaitForRow(13, "Press <T> to TOSS them bones!")) << s.Screen();
  const std::string prompt = s.SettledScreen();
  const auto [nameRow, nameCol] = Find(s, "<T>!");
  ASSERT_EQ(nameRow, 11) << s.Screen();
  s.Send(LeftClick(nameRow, nameCol + 1));
  const auto [barRow, barCol] = Find(s, "F1 for Help");
  ASSERT_EQ(barRow, 1) << s.Screen();
  s.Send(LeftClick(barRow, barCol));
  ASSERT_TRUE(s.WaitFor("ZORP! Help Keys")) << s.Screen();
  const auto [lineRow, lineCol] = Find(s, "F3  View Winning Score");
  ASSERT_NE(lineRow, 0) << s.Screen();
  s.Send(LeftClick(lineRow, lineCol + 10));
  ASSERT_TRUE(s.WaitFor("10000 POINTS")) << s.Screen();
  EXPECT_EQ(s.Screen().find("ZORP! Help Keys"), std::string::npos) << s.Screen();
  s.Send(LeftClick(5, 5));
  ASSERT_TRUE(s.WaitForGone("10000 POINTS")) << s.Screen();
  EXPECT_EQ(s.SettledScreen(), prompt) << "the click on the name threw nothing";
  const auto [promptRow, promptCol] = Find(s, "<T> to TOSS");
  s.Send(LeftClick(promptRow, promptCol + 1));
  EXPECT_NE(ThrowOutcome(s), 0) << "no throw:\n" << s.Screen();
}

}  // namespace
}  // namespace zorp::test
