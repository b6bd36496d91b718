// The game on real terminals, through tmux: what each kind of terminal
// shows (every glyph and colour of the start-up notice), keys arriving in
// raw mode, resizing, and the terminal given back sane on every way out;
// and on a bare pseudo-terminal, the terminal hanging up.
//
// The expected screens come from the screen files the build generated, so
// the checks hold whatever the pictures look like.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "base/cp437.h"
#include "terminal/glyphs.h"
#include "support/recorded.h"
#include "support/tempdir.h"
#include "support/tmux.h"

namespace zorp::test {
namespace {

const std::string kGame = ZORP_BINARY;

// ---- Expected screens ----

// The page of a screen file from the build's data directory (empty when
// the file was not generated).
std::vector<uint8_t> ScreenFilePage(const std::string& name) {
  std::ifstream in(std::string(ZORP_DATA_DIR) + "/" + name, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != 7 + kPageBytes) return {};
  return {bytes.begin() + 7, bytes.end()};
}

uint8_t CharAt(const std::vector<uint8_t>& page, int row, int col) {
  return page[Page::Offset(row, col)];
}
uint8_t AttrAt(const std::vector<uint8_t>& page, int row, int col) {
  return page[Page::Offset(row, col) + 1];
}

// What tmux's capture shows for a character: its glyph on a UTF-8
// terminal; on a narrow one the line-drawing letter (capture prints the
// letter, the cell is in the line-drawing set) or the ASCII stand-in.
std::string Glyph(uint8_t c, bool utf8) {
  if (utf8) return Cp437ToUtf8(c);
  if (c >= 32 && c < 127) return std::string(1, static_cast<char>(c));
  NarrowGlyph g = NarrowGlyphFor(c);
  return std::string(1, g.lineDrawing ? g.lineDrawing : g.ascii);
}

std::string PageText(const std::vector<uint8_t>& page, bool utf8 = true) {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    if (r > 1) out += '\n';
    for (int c = 1; c <= kCols; ++c) {
      // Black on black is invisible on a DOS screen; 8-colour terminals draw it as blanks.
      out += AttrAt(page, r, c) == 0 ? " " : Glyph(CharAt(page, r, c), utf8);
    }
  }
  return out;
}

std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

// Black-on-black cells blanked in the capture too, for comparing with PageText.
std::string Blanked(const std::string& screen, const std::vector<uint8_t>& page) {
  std::string out;
  int r = 1, c = 1;
  for (size_t i = 0; i < screen.size();) {
    if (screen[i] == '\n') {
      out += '\n';
      ++r, c = 1, ++i;
      continue;
    }
    size_t len = 1;
    while (i + len < screen.size() && (static_cast<uint8_t>(screen[i + len]) & 0xC0) == 0x80) ++len;
    bool hidden = r <= kRows && c <= kCols && AttrAt(page, r, c) == 0;
    out += hidden ? std::string(" ") : screen.substr(i, len);
    i += len;
    ++c;
  }
  return out;
}

// Waits until the screen (black-on-black blanked) equals `expected`.
bool WaitForScreen(TmuxSession& s, const std::vector<uint8_t>& page, const std::string& expected,
                   std::string* last) {
  return WaitUntil([&] { return (*last = Blanked(s.Screen(), page)) == expected; });
}

// ---- The cells of a capture with colours ----

struct Cell {
  int fg = -1, bg = -1;  // -1: the terminal's default
  bool bold = false, dim = false, lineDrawing = false;
};

void ApplySgr(Cell& pen, const std::vector<int>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    int v = p[i];
    if (v == 0) pen = Cell{-1, -1, false, false, pen.lineDrawing};
    else if (v == 1) pen.bold = true;
    else if (v == 2) pen.dim = true;
    else if (v == 22) pen.bold = pen.dim = false;
    else if (v >= 30 && v <= 37) pen.fg = v - 30;
    else if (v >= 90 && v <= 97) pen.fg = v - 90 + 8;
    else if (v == 39) pen.fg = -1;
    else if (v >= 40 && v <= 47) pen.bg = v - 40;
    else if (v >= 100 && v <= 107) pen.bg = v - 100 + 8;
    else if (v == 49) pen.bg = -1;
    else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (v == 38 ? pen.fg : pen.bg) = p[i + 2];
      i += 2;
    }
  }
}

// Rows of cells from capture-pane -e: SGR sequences set the pen, SO and SI
// switch the line-drawing set, every other character is one cell.
std::vector<std::vector<Cell>> Cells(const std::string& capture) {
  std::vector<std::vector<Cell>> rows(1);
  Cell pen;
  for (size_t i = 0; i < capture.size();) {
    unsigned char b = static_cast<unsigned char>(capture[i]);
    if (b == 0x1B && i + 1 < capture.size() && capture[i + 1] == '[') {
      size_t end = i + 2;
      while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
      if (end < capture.size() && capture[end] == 'm') {
        std::vector<int> params(1, 0);
        for (size_t k = i + 2; k < end; ++k) {
          if (capture[k] == ';') params.push_back(0);
          else params.back() = params.back() * 10 + (capture[k] - '0');
        }
        ApplySgr(pen, params);
      }
      i = end + 1;
    } else if (b == 0x0E || b == 0x0F) {
      pen.lineDrawing = b == 0x0E;
      ++i;
    } else if (b == '\n') {
      rows.emplace_back();
      ++i;
    } else {
      rows.back().push_back(pen);
      ++i;
      while (i < capture.size() && (static_cast<unsigned char>(capture[i]) & 0xC0) == 0x80) ++i;
    }
  }
  return rows;
}

// The colours each kind of terminal should show for an attribute, worked
// out independently of the game's own tables.
constexpr int kXterm256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

enum class Colours { k256, k8 };

// Whether the cell shows attribute `a` as it should; cells tmux shows with
// a blank need no foreground (tmux may drop it).
bool Matches(const Cell& cell, uint8_t a, Colours kind, bool blank) {
  int fg = a & 15, bg = (a >> 4) & 7;
  if (kind == Colours::k256) return cell.bg == kXterm256[bg] && (blank || cell.fg == kXterm256[fg]);
  if (fg == 0 && bg == 0) return cell.bg == 0;  // blanks on black
  if (cell.bg != kAnsi[bg]) return false;
  if (blank) return true;
  if (fg == 8 && bg == 0) return cell.fg == 7 && !cell.bold;  // faint grey, where dim can go with colour
  return cell.fg == kAnsi[fg & 7] && cell.bold == (fg >= 8);
}

// Every cell of the screen against the page: colours, and the line-drawing
// set used exactly for the characters that have a line-drawing form. The
// faults of one capture, at most five, each a line.
std::vector<std::string> CellFaults(const std::string& capture, const std::vector<uint8_t>& page,
                                    Colours kind, bool utf8) {
  std::vector<std::vector<Cell>> rows = Cells(capture);
  std::vector<std::string> faults;
  for (int r = 1; r <= kRows && faults.size() < 5; ++r) {
    if (rows.size() < static_cast<size_t>(r) || rows[r - 1].size() < static_cast<size_t>(kCols)) {
      faults.push_back("row " + std::to_string(r) + " is short");
      continue;
    }
    for (int c = 1; c <= kCols && faults.size() < 5; ++c) {
      const Cell& cell = rows[r - 1][c - 1];
      uint8_t ch = CharAt(page, r, c), a = AttrAt(page, r, c);
      bool blank = ch == 0 || ch == ' ' || ch == 255;
      bool ok = Matches(cell, a, kind, blank) &&
                (utf8 || a == 0 || cell.lineDrawing == (NarrowGlyphFor(ch).lineDrawing != 0));
      std::ostringstream fault;
      fault << "cell " << r << "," << c << " char " << int(ch) << " attr " << int(a) << " shown fg " << cell.fg
            << " bg " << cell.bg << " bold " << cell.bold << " dim " << cell.dim << " line-drawing "
            << cell.lineDrawing;
      if (!ok) faults.push_back(fault.str());
    }
  }
  return faults;
}

// The text can be complete before the colours of trailing blanks have
// arrived: waits until every cell is right, then reports what is not.
void ExpectCells(TmuxSession& s, const std::vector<uint8_t>& page, Colours kind, bool utf8,
                 const std::string& what) {
  std::vector<std::string> faults;
  WaitUntil([&] { return (faults = CellFaults(s.ScreenWithColours(), page, kind, utf8)).empty(); });
  for (const std::string& fault : faults) ADD_FAILURE() << what << ": " << fault;
}

#define REQUIRE_TMUX(session) \
  if (!(session).ok()) GTEST_SKIP() << "tmux is not available"

#define REQUIRE_PAGE(page, name) \
  if ((page).empty()) GTEST_SKIP() << name << " was not generated"

// ---- Terminals ----

struct Variant {
  const char* what;
  std::vector<std::string> env;
  Colours colours;
  bool utf8;
  const char* modes;  // alternate screen and cursor flags while playing
};

const Variant kVariants[] = {
    {"tmux-256color", {"TERM=tmux-256color", "LC_ALL=C.UTF-8"}, Colours::k256, true, "1 0"},
    {"xterm-256color", {"TERM=xterm-256color", "LC_ALL=C.UTF-8"}, Colours::k256, true, "1 0"},
    {"xterm, 8 colours", {"TERM=xterm", "LC_ALL=C.UTF-8"}, Colours::k8, true, "1 0"},
    {"screen", {"TERM=screen", "LC_ALL=C.UTF-8"}, Colours::k8, true, "1 0"},
    {"linux console (no alternate screen)", {"TERM=linux", "LC_ALL=C.UTF-8"}, Colours::k8, true, "0 0"},
    {"ASCII locale", {"TERM=tmux-256color", "LC_ALL=C"}, Colours::k256, false, "1 0"},
    {"ASCII locale on screen", {"TERM=screen", "LC_ALL=C"}, Colours::k8, false, "1 0"},
};

// The start-up notice cell for cell in glyphs and colours; then the keys
// of the terminal reach the menu: Down, Down, Enter opens the overview.
TEST(TerminalTmux, EveryTerminalShowsTheScreensExactly) {
  std::vector<uint8_t> promo = ScreenFilePage("PROMO.SCR");
  std::vector<uint8_t> overview = ScreenFilePage("OVERVIEW.SCR");
  REQUIRE_PAGE(promo, "PROMO.SCR");
  REQUIRE_PAGE(overview, "OVERVIEW.SCR");
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.what);
    TmuxSession s(kGame, 80, 25, v.env);
    REQUIRE_TMUX(s);
    std::string shown;
    ASSERT_TRUE(WaitForScreen(s, promo, PageText(promo, v.utf8), &shown)) << shown;
    ExpectCells(s, promo, v.colours, v.utf8, v.what);
    EXPECT_EQ(s.WaitForFormat("#{alternate_on} #{cursor_flag}", v.modes), v.modes)
        << "alternate screen, cursor hidden";
    s.Keys("Enter");
    ASSERT_TRUE(s.WaitFor("Main Menu")) << s.Screen();
    s.Keys("Down");
    s.Keys("Down");
    s.Keys("Enter");
    EXPECT_TRUE(WaitForScreen(s, overview, PageText(overview, v.utf8), &shown)) << shown;
  }
}

// Without the screen-file block the program unpacks its built-in copy: the
// start-up notice comes up all the same.
TEST(TerminalTmux, WithoutTheBlockTheNoticeComesFromTheBuiltInCopy) {
  std::string bare = kGame.substr(0, kGame.rfind('/') + 1) + "zorp_bare";
  TmuxSession s(bare);
  REQUIRE_TMUX(s);
  ASSERT_TRUE(s.WaitFor("Press <any key> to start")) << s.Screen();
}

// A terminal type without cursor addressing or without a description
// cannot show the game: it says so and ends, rather than scribbling.
TEST(TerminalTmux, UnusableTerminalTypesAreRefused) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    std::string script = "\"$0\"; echo \"ended with $?\"; exec sleep 60";
    TmuxSession s("sh -c " + ShellQuote(script) + " " + ShellQuote(kGame), 80, 25,
                  {std::string("TERM=") + term});
    REQUIRE_TMUX(s);
    ASSERT_TRUE(s.WaitFor("ended with")) << s.Screen();
    std::string screen = s.Screen();  // the game's words came before the shell's
    EXPECT_NE(screen.find("ended with 1"), std::string::npos) << screen;
    EXPECT_NE(screen.find(std::string("cannot use the terminal type \"") + term + "\""), std::string::npos)
        << screen;
  }
}

// The tty's signal keys are on, flow control and the extended keys off
// (as `stty -a` sees the pane's terminal): Ctrl+S and Ctrl+Q are keys
// (they close the notice, and Ctrl+S freezes no output). Ctrl+Z, with no
// shell's job control to continue the pane's own command, is ignored: no
// key, no stop, the game plays on.
TEST(TerminalTmux, ControlKeysReachTheGame) {
  for (const char* key : {"C-s", "C-q"}) {
    SCOPED_TRACE(key);
    TmuxSession s(kGame);
    REQUIRE_TMUX(s);
    ASSERT_TRUE(s.WaitFor("Welcome"));
    const std::string modes = s.Run("stty -a < $PANE_TTY");
    for (const char* flag : {"isig", "-ixon", "-iexten", "-icanon", "-echo"})
      EXPECT_TRUE(HasFlag(modes, flag)) << flag << "\n" << modes;
    s.Keys(key);
    EXPECT_TRUE(s.WaitFor("Main Menu")) << s.Screen();
    EXPECT_FALSE(s.WaitForExit(0));
  }
}

TEST(TerminalTmux, CtrlZInAPaneOfItsOwnLeavesTheGamePlaying) {
  TmuxSession s(kGame);
  REQUIRE_TMUX(s);
  ASSERT_TRUE(s.WaitFor("Welcome"));
  s.Keys("C-z");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Main Menu")) << s.Screen();
  EXPECT_NE(ProcessState(s.Pid()), 'T') << "stopped";
  s.Keys("Enter");  // and the menu answers
  EXPECT_TRUE(s.WaitFor("How many want to play (1-6)?")) << s.Screen();
}

// Waits until tmux reports the cursor flag `shown` (0 or 1); the flag and
// the cursor's "x,y" seen last.
std::string WaitForCursor(TmuxSession& s, const char* shown) {
  std::string f;
  WaitUntil([&] { return (f = s.Format("#{cursor_flag} #{cursor_x},#{cursor_y}")).rfind(shown, 0) == 0; });
  return f;
}

// The line input shows the cursor at its print position and it moves with
// the typing; the menus hide it again.
TEST(TerminalTmux, CursorShowsWhereTheGameTypes) {
  TmuxSession s(kGame);
  REQUIRE_TMUX(s);
  ASSERT_TRUE(s.WaitFor("Welcome"));
  EXPECT_EQ(s.WaitForFormat("#{cursor_flag}", "0"), "0");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("Main Menu"));
  s.Keys("Enter");  // Play a new game: the number of players is asked for
  const std::string prompt = "How many want to play (1-6)?";
  ASSERT_TRUE(s.WaitFor(prompt)) << s.Screen();
  std::vector<std::string> rows = Rows(s.Screen());
  int promptY = 0;  // cursor_y counts from 0
  while (promptY < static_cast<int>(rows.size()) && rows[promptY].find(prompt) == std::string::npos) ++promptY;
  // shown, and moved into the prompt's row (the flag may come a moment before the move)
  std::string before;
  WaitUntil([&] {
    before = s.Format("#{cursor_flag} #{cursor_x},#{cursor_y}");
    return before.rfind("1 ", 0) == 0 && std::atoi(before.c_str() + before.find(',') + 1) == promptY;
  });
  ASSERT_EQ(before.substr(0, 2), "1 ") << "cursor hidden in the line input";
  int x = std::atoi(before.c_str() + 2), y = std::atoi(before.c_str() + before.find(',') + 1);
  EXPECT_EQ(y, promptY) << "the cursor is not in the prompt's row";
  s.Type("3");
  std::string expected = "1 " + std::to_string(x + 1) + "," + std::to_string(y);
  EXPECT_EQ(s.WaitForFormat("#{cursor_flag} #{cursor_x},#{cursor_y}", expected), expected)
      << "one column on after a key";
  s.Keys("Escape");
  EXPECT_EQ(WaitForCursor(s, "0").substr(0, 1), "0") << "cursor left showing after the input";
}

TEST(TerminalTmux, SmallWindowWaitsAndRedrawsWhenBigEnough) {
  std::vector<uint8_t> promo = ScreenFilePage("PROMO.SCR");
  REQUIRE_PAGE(promo, "PROMO.SCR");
  TmuxSession s(kGame);
  REQUIRE_TMUX(s);
  std::string shown;
  ASSERT_TRUE(WaitForScreen(s, promo, PageText(promo), &shown)) << shown;

  s.Resize(79, 25);
  ASSERT_TRUE(s.WaitFor("at least 80 x 25")) << s.Screen();
  EXPECT_NE(s.Screen().find("79 x 25"), std::string::npos) << s.Screen();
  s.Resize(80, 25);
  EXPECT_TRUE(WaitForScreen(s, promo, PageText(promo), &shown)) << "redrawn exactly:\n" << shown;

  s.Resize(60, 12);
  ASSERT_TRUE(s.WaitFor("at least 80 x 25")) << s.Screen();
  s.Keys("Enter");  // typed while the game waits for room: kept, not lost
  // There is nothing to wait for in a key not acted on: a moment's grace for
  // a wrong reaction to show (a slow machine only makes the check weaker).
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(s.Screen().find("Main Menu"), std::string::npos);
  s.Resize(100, 30);
  ASSERT_TRUE(s.WaitFor("Main Menu")) << s.Screen();
  std::vector<std::string> rows = Rows(PageText(promo));
  for (int r = 1; r <= 14; ++r)  // above the menu
    EXPECT_EQ(s.Row(r), rows[r - 1] + std::string(20, ' ')) << "the 80 x 25 screen at the top left, row " << r;
  for (int r = 26; r <= 30; ++r) EXPECT_EQ(s.Row(r), std::string(100, ' ')) << "row " << r;
}

// ---- The terminal given back ----
// (every signal: robust_tmux_test.cpp)

// Raw mode again on the pane's terminal, as `stty -a` sees it.
bool WaitForRawMode(TmuxSession& s) {
  return WaitUntil([&] { return HasFlag(s.Run("stty -a < $PANE_TTY"), "-icanon"); });
}

// Input that ends (a closed terminal, a spent pipe) ends the game at once,
// keys before the end taken first: status 1, and the reason on standard
// error once the terminal is back (on the normal screen, so it stays).
TEST(TerminalTmux, EndOfInputEndsTheGame) {
  struct {
    const char* what;
    std::string before;
  } const kCases[] = {
      {"no input at all", ": | "},
      {"a key, then the pipe ends", "(sleep 0.3; printf '\\r'; sleep 0.3) | "},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TmuxSession s(Recorded(kGame, c.before));
    RecordedEnd end(s);
    REQUIRE_TMUX(s);
    EXPECT_EQ(WaitForRecord(s, "zorp.status"), "1\n");
    EXPECT_TRUE(s.WaitFor("zorp: the input ended, so the game cannot go on")) << s.Screen();
    ExpectTerminalGivenBack(s, c.what);
  }
}

// Stopped by Ctrl+Z or from outside (SIGTSTP) under a shell with job
// control: the terminal is given back while stopped (the mouse too); "fg"
// brings the screen and the mouse's reports back exactly and the keys work
// again.
TEST(TerminalTmux, StopAndContinue) {
  std::vector<uint8_t> promo = ScreenFilePage("PROMO.SCR");
  REQUIRE_PAGE(promo, "PROMO.SCR");
  std::string script = "set -m; " + GameWritingItsPid() +
                       "; stty -a > stopped.new; mv stopped.new stopped.txt;"
                       " while [ ! -e go ]; do sleep 0.02; done; fg; exec sleep 60";
  const struct {
    const char* what;
    int sig;          // sent from outside, or 0
    const char* key;  // typed, or ""
  } kStops[] = {{"SIGTSTP", SIGTSTP, ""}, {"Ctrl+Z", 0, "C-z"}};
  for (const auto& c : kStops) {
    SCOPED_TRACE(c.what);
    TmuxSession s("sh -c " + ShellQuote(script) + " " + ShellQuote(kGame));
    REQUIRE_TMUX(s);
    std::string shown;
    ASSERT_TRUE(WaitForScreen(s, promo, PageText(promo), &shown)) << shown;
    int pid = RecordedPid(s);
    ASSERT_GT(pid, 0);

    if (c.sig) kill(pid, c.sig);
    else s.Keys(c.key);
    ExpectSaneModes(WaitForRecord(s, "stopped.txt"), "while stopped");
    EXPECT_EQ(ProcessState(pid), 'T');
    EXPECT_EQ(s.WaitForFormat("#{alternate_on} #{cursor_flag} #{mouse_any_flag}", "0 1 0"), "0 1 0");

    std::FILE* go = std::fopen((s.dir() + "/go").c_str(), "w");
    ASSERT_NE(go, nullptr);
    std::fclose(go);
    EXPECT_TRUE(WaitForScreen(s, promo, PageText(promo), &shown)) << "after fg:\n" << shown;
    EXPECT_EQ(s.WaitForFormat("#{alternate_on} #{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag}", "1 0 1 1"),
              "1 0 1 1");
    EXPECT_TRUE(WaitForRawMode(s)) << "raw mode again";
    const std::string modes = s.Run("stty -a < $PANE_TTY");
    EXPECT_TRUE(HasFlag(modes, "isig") && HasFlag(modes, "-ixon")) << "the signal keys on again:\n" << modes;
    s.Keys("Enter");
    EXPECT_TRUE(s.WaitFor("Main Menu")) << s.Screen();
  }
}

// SIGSTOP cannot be caught: on SIGCONT the game takes its modes back and
// redraws, whatever happened to the terminal meanwhile.
TEST(TerminalTmux, ContinueAfterStopRepairsTheTerminal) {
  std::vector<uint8_t> promo = ScreenFilePage("PROMO.SCR");
  REQUIRE_PAGE(promo, "PROMO.SCR");
  TmuxSession s(Recorded(kGame));
  REQUIRE_TMUX(s);
  std::string shown;
  ASSERT_TRUE(WaitForScreen(s, promo, PageText(promo), &shown)) << shown;
  int pid = RecordedPid(s);
  ASSERT_GT(pid, 0);
  kill(pid, SIGSTOP);
  ASSERT_TRUE(WaitUntil([pid] { return ProcessState(pid) == 'T'; })) << "not stopped";
  s.Run("stty sane < $PANE_TTY; printf '\\033[2J\\033[Hsomething else' > $PANE_TTY");
  ASSERT_TRUE(s.WaitFor("something else"));
  kill(pid, SIGCONT);
  EXPECT_TRUE(WaitForScreen(s, promo, PageText(promo), &shown)) << shown;
  EXPECT_TRUE(WaitForRawMode(s)) << "raw mode again";
  s.Keys("Enter");
  EXPECT_TRUE(s.WaitFor("Main Menu")) << s.Screen();
}

// Reads what the game writes until it sits at its first key read: the
// start-up notice is out, the game is asleep and nothing more comes.
std::string UntilItWaitsForAKey(int master, pid_t pid) {
  std::string output;
  WaitUntil([&] {
    bool asleep = ProcessState(pid) == 'S';  // first: what it wrote before is on its way
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) return asleep && output.find("Welcome") != std::string::npos;
    char buf[4096];
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return true;  // it ended: nothing to wait for
    output.append(buf, static_cast<size_t>(n));
    return false;
  });
  return output;
}

// The terminal going away under the game (the window closed): the game
// ends instead of reading a dead terminal for ever, also when started with
// hang-ups ignored (nohup), where only the failing read tells it. How soon
// it ends is printed; the deadline is a busy machine's, not a target.
TEST(TerminalPty, HangUpEndsTheGame) {
  for (bool nohup : {false, true}) {
    SCOPED_TRACE(nohup ? "hang-up signal ignored" : "hang-up signal");
    TempDir dir("zorp-pty");
    ASSERT_TRUE(dir.ok());
    winsize ws{};
    ws.ws_row = kRows;
    ws.ws_col = kCols;
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
      if (nohup) signal(SIGHUP, SIG_IGN);
      if (chdir(dir.path().c_str()) == 0) {
        setenv("TERM", "xterm-256color", 1);
        execl(kGame.c_str(), kGame.c_str(), static_cast<char*>(nullptr));
      }
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    std::string output = UntilItWaitsForAKey(master, pid);
    close(master);
    auto closed = std::chrono::steady_clock::now();
    int status = 0;
    pid_t done = 0;
    WaitUntil([&] { return (done = waitpid(pid, &status, WNOHANG)) != 0; });
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - closed).count();
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    EXPECT_NE(output.find("Welcome"), std::string::npos) << "the game never showed its notice";
    EXPECT_EQ(done, pid) << "still running " << seconds << " s after the hang-up";
    EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) || WIFEXITED(status)) << status;
    std::printf("ended %.3f s after the hang-up\n", seconds);
  }
}

}  // namespace
}  // namespace zorp::test
