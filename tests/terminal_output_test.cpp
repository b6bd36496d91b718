// What the game sends to the terminal, byte for byte, read from a
// pseudo-terminal: the line input's cursor styles on terminals that can
// style their cursor and the curses levels elsewhere, the terminal's own
// style back on every way out, and frames between the synchronized-update
// marks where the terminal description has them; the mouse's reporting on
// from the first screen and off on every way out. Also the frame gatherer
// itself, on a socket that keeps every write a message of its own; and, as
// a player types them through tmux, function keys held with Shift, Ctrl or
// Alt, which run no hot key.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/tmux.h"
#include "support/tmuxgame.h"
#include "terminal/frameout.h"
#include "support/syncterm.h"

namespace zorp {
namespace {

const std::string kGame = ZORP_BINARY;
constexpr double kPatience = test::kPatience;  // seconds; the game answers in milliseconds

// A fresh directory under $TMPDIR, for the pty game's own (removed with it).
std::string TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zorp-output-XXXXXX").string();
  return mkdtemp(tmpl.data()) ? tmpl : "";
}

// ---- The frame gatherer ----

// The messages waiting on a datagram-like socket, one per write.
std::vector<std::string> Messages(int fd) {
  std::vector<std::string> out;
  char buf[4096];
  for (ssize_t n; (n = recv(fd, buf, sizeof buf, MSG_DONTWAIT)) > 0;) out.emplace_back(buf, static_cast<size_t>(n));
  return out;
}

TEST(FrameOutput, WhatCursesWritesDuringAFrameGoesOutInOneWrite) {
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sv), 0);
  FrameOutput out;
  ASSERT_TRUE(out.Open(sv[0]));
  int curses = fileno(out.stream());
  auto put = [&](const char* s) { ASSERT_EQ(write(curses, s, strlen(s)), static_cast<ssize_t>(strlen(s))); };

  put("a");
  put("bc");
  EXPECT_EQ(Messages(sv[1]), (std::vector<std::string>{"a", "bc"})) << "outside a frame: as curses writes";

  out.Begin();
  put("\x1b[3;7H");
  out.Send("\x1b[4 q");
  put("\xe2\x96\xa0");
  EXPECT_EQ(Messages(sv[1]), std::vector<std::string>{}) << "nothing reaches the terminal during the frame";
  EXPECT_TRUE(out.End("<", ">"));
  EXPECT_EQ(Messages(sv[1]), std::vector<std::string>{"<\x1b[3;7H\x1b[4 q\xe2\x96\xa0>"});

  out.Begin();
  EXPECT_TRUE(out.End("<", ">"));
  EXPECT_EQ(Messages(sv[1]), std::vector<std::string>{}) << "a frame in which curses wrote nothing sends nothing";

  out.Begin();
  put("next");
  EXPECT_TRUE(out.End("", ""));
  EXPECT_EQ(Messages(sv[1]), std::vector<std::string>{"next"}) << "each frame starts empty";
  out.Close();
  close(sv[0]);
  close(sv[1]);
}

// A terminal that takes nothing for the whole patience: the frame is given up.
TEST(FrameOutput, ATerminalThatStaysFullGivesUpTheFrame) {
  int p[2];
  ASSERT_EQ(pipe2(p, O_NONBLOCK), 0);
  std::string block(1 << 16, 'x');
  while (write(p[1], block.data(), block.size()) > 0) {
  }
  EXPECT_FALSE(WriteAll(p[1], "frame", 0.05));
  std::string drained(1 << 20, '\0');
  while (read(p[0], drained.data(), drained.size()) > 0) {
  }
  EXPECT_TRUE(WriteAll(p[1], "frame", 0.05)) << "room again";
  close(p[0]);
  close(p[1]);
}

// ---- The real game on a pseudo-terminal ----

// With `jobControl` the game is a job of a shell-like process of the
// test's own, the session's leader: in a process group of its own, in the
// pty's foreground, so that a stop (Ctrl+Z, SIGTSTP) really stops it and
// SIGCONT goes on. Else it leads its own session, where no stop happens.
class PtyGame {
 public:
  explicit PtyGame(const std::vector<std::string>& env, const char* arg = nullptr, bool jobControl = false)
      : dir_(TempDir()) {
    winsize ws{};
    ws.ws_row = kRows;
    ws.ws_col = kCols;
    int job[2];
    if (pipe2(job, O_CLOEXEC) != 0) return;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (jobControl) BecomeAJob(job[1]);
      if (chdir(dir_.c_str()) != 0) _exit(127);
      setenv("LC_ALL", "C.UTF-8", 1);
      for (const std::string& e : env) setenv(e.substr(0, e.find('=')).c_str(), e.substr(e.find('=') + 1).c_str(), 1);
      execl(kGame.c_str(), kGame.c_str(), arg, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(job[1]);
    game_ = pid_;
    if (jobControl && (pid_ < 0 || read(job[0], &game_, sizeof game_) != sizeof game_)) game_ = -1;
    close(job[0]);
  }
  ~PtyGame() {
    if (game_ > 0 && game_ != pid_ && !ended_) kill(game_, SIGKILL);
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return pid_ > 0 && game_ > 0 && !dir_.empty(); }
  pid_t pid() const { return game_; }
  const std::string& out() const { return out_; }
  void Send(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      ADD_FAILURE() << "cannot type";
  }

  // Where `needle` first stands in the output from `from` on, reading until
  // it comes; npos when it has not come within the patience.
  size_t WaitFor(const std::string& needle, size_t from = 0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    for (;;) {
      size_t at = out_.find(needle, from);
      if (at != std::string::npos || std::chrono::steady_clock::now() > end || !ReadSome()) return at;
    }
  }
  // Reads the output to its end; the exit status as waitpid gives it.
  int WaitForEnd() {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (std::chrono::steady_clock::now() < end && ReadSome()) {
    }
    int status = -1;
    if (waitpid(pid_, &status, 0) == pid_) ended_ = true;
    return status;
  }

 private:
  // False once the terminal is closed (the game ended).
  bool ReadSome() {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) return true;
    char buf[8192];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n > 0) out_.append(buf, static_cast<size_t>(n));
    return n > 0;
  }

  // In the session leader: the game forked into a process group of its
  // own, made the pty's foreground (SIGTTOU ignored meanwhile, as a shell
  // does), its pid sent to the test; the leader waits for it and ends.
  static void BecomeAJob(int tell) {
    pid_t game = fork();
    if (game == 0) {
      setpgid(0, 0);
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDIN_FILENO, getpid());
      signal(SIGTTOU, SIG_DFL);
      return;
    }
    if (game < 0 || write(tell, &game, sizeof game) != sizeof game) _exit(127);
    int status = 0;
    waitpid(game, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }

  std::string dir_, out_;
  int master_ = -1;
  pid_t pid_ = -1;   // the test's child: the game, or the leader it is a job of
  pid_t game_ = -1;
  bool ended_ = false;
};

const std::string kEsc = "\x1b";
const std::string kInsertKey = "\x1b[2~";

// From the start-up notice to the first line input (the number of players),
// in its start mode, overwrite; where that field's cursor shows.
size_t ToFirstField(PtyGame& g, const std::string& overwrite) {
  if (g.WaitFor("Welcome") == std::string::npos) return std::string::npos;
  g.Send("\r");
  size_t menu = g.WaitFor("Main Menu");
  if (menu == std::string::npos) return menu;
  g.Send("\r");
  return g.WaitFor(overwrite, menu);
}

struct CursorCase {
  const char* what;
  std::string term;
  std::string overwrite, insert;  // what the terminal gets for each mode's cursor
  std::string never;              // what it must not get at all
};

// Where the description has the cursor-style capability: steady block and
// steady underline (DECSCUSR 2 and 4), never the blinking "very visible"
// cursor; the linux console keeps the curses levels, whose shapes differ.
const CursorCase kCursorCases[] = {
    {"xterm-256color", "TERM=xterm-256color", kEsc + "[2 q", kEsc + "[4 q", kEsc + "[?12;25h"},
    {"tmux-256color", "TERM=tmux-256color", kEsc + "[2 q", kEsc + "[4 q", kEsc + "[34l"},
    {"linux console", "TERM=linux", kEsc + "[?25h" + kEsc + "[?8c", kEsc + "[?25h" + kEsc + "[?0c", kEsc + "[4 q"},
};

TEST(CursorStyle, TheFieldsModeGivesTheCursorItsShape) {
  for (const CursorCase& c : kCursorCases) {
    SCOPED_TRACE(c.what);
    PtyGame g({c.term});
    ASSERT_TRUE(g.ok());
    size_t field = ToFirstField(g, c.overwrite);
    ASSERT_NE(field, std::string::npos) << "no overwrite cursor at the first field:\n" << g.out();
    g.Send(kInsertKey);
    size_t insert = g.WaitFor(c.insert, field + c.overwrite.size());
    ASSERT_NE(insert, std::string::npos) << "Insert gave no thin cursor:\n" << g.out().substr(field);
    g.Send(kInsertKey);
    EXPECT_NE(g.WaitFor(c.overwrite, insert + c.insert.size()), std::string::npos) << "Insert again: no block";
    EXPECT_EQ(g.out().find(c.never), std::string::npos) << c.never.substr(1);
  }
}

// The game stopped in insert mode, so the last style it set is the
// underline: whatever way it leaves, the terminal's own style must follow.
// On xterm-256color that reset (Se) is the steady block.
struct WayOut {
  const char* what;
  int sig;
};

const WayOut kWaysOut[] = {
    {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT},
    {"SIGSEGV (the last-moment restore)", SIGSEGV}, {"SIGABRT", SIGABRT},
};

TEST(CursorStyle, EveryWayOutGivesTheTerminalItsOwnStyleBack) {
  const std::string underline = kEsc + "[4 q", reset = kEsc + "[2 q";
  for (const WayOut& w : kWaysOut) {
    SCOPED_TRACE(w.what);
    PtyGame g({"TERM=xterm-256color"});
    ASSERT_TRUE(g.ok());
    ASSERT_NE(ToFirstField(g, kEsc + "[2 q"), std::string::npos) << g.out();
    g.Send(kInsertKey);
    ASSERT_NE(g.WaitFor(underline), std::string::npos) << g.out();
    kill(g.pid(), w.sig);
    g.WaitForEnd();
    size_t last = g.out().rfind(underline);
    EXPECT_NE(g.out().find(reset, last), std::string::npos) << "no reset after:\n" << g.out().substr(last);
  }
}

// Waits until the game is stopped, then lets it go on (as `fg` does).
bool StoppedThenContinued(const PtyGame& g) {
  if (!test::WaitUntil([&] { return test::ProcessState(g.pid()) == 'T'; }, kPatience)) return false;
  return kill(g.pid(), SIGCONT) == 0;
}

// Asked to stop, the game gives the terminal back, its style included,
// stops, and takes the terminal again when it goes on: the field has its
// thin cursor again.
TEST(CursorStyle, AStopGivesTheStyleBackAndGoingOnSetsItAgain) {
  const std::string underline = kEsc + "[4 q", reset = kEsc + "[2 q";
  PtyGame g({"TERM=xterm-256color"}, nullptr, true);
  ASSERT_TRUE(g.ok());
  ASSERT_NE(ToFirstField(g, reset), std::string::npos) << g.out();
  g.Send(kInsertKey);
  size_t insert = g.WaitFor(underline);
  ASSERT_NE(insert, std::string::npos) << g.out();
  kill(g.pid(), SIGTSTP);
  size_t stopped = g.WaitFor(reset, insert);
  ASSERT_NE(stopped, std::string::npos) << "no reset on the stop:\n" << g.out().substr(insert);
  ASSERT_TRUE(StoppedThenContinued(g)) << "never stopped";
  EXPECT_NE(g.WaitFor(underline, stopped), std::string::npos) << "the thin cursor did not come back";
}

// ---- The mouse ----

const std::string kMouseOn = kEsc + "[?1000h" + kEsc + "[?1006h";
const std::string kMouseOff = kEsc + "[?1006l" + kEsc + "[?1000l";

// On before the first screen, whatever the description says (the linux
// console's has no mouse); off at the end, by the usual way or the
// last-moment restore; off for a stop and on again after it.
TEST(MouseReports, OnFromTheFirstScreenOffOnEveryWayOut) {
  const WayOut kMouseWaysOut[] = {
      {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGSEGV (the last-moment restore)", SIGSEGV}, {"quit", 0}};
  for (const char* term : {"TERM=xterm-256color", "TERM=linux"}) {
    for (const WayOut& w : kMouseWaysOut) {
      SCOPED_TRACE(std::string(term) + ", " + w.what);
      PtyGame g({term});
      ASSERT_TRUE(g.ok());
      const size_t welcome = g.WaitFor("Welcome");
      ASSERT_NE(welcome, std::string::npos) << g.out();
      const size_t on = g.out().find(kMouseOn);
      EXPECT_LT(on, welcome) << "no reports asked for before the first screen";
      if (w.sig) {
        kill(g.pid(), w.sig);
      } else {
        g.Send("\r");
        ASSERT_NE(g.WaitFor("Main Menu", welcome), std::string::npos) << g.out();
        g.Send(kEsc);
        ASSERT_NE(g.WaitFor("QUIT?", welcome), std::string::npos) << g.out();
        g.Send("y");
      }
      g.WaitForEnd();
      EXPECT_NE(g.out().find(kMouseOff, welcome), std::string::npos) << "reports still on at the end";
    }
  }
}

// Ctrl+Z is the terminal's stop key: it stops the game as SIGTSTP does,
// the mouse off first; going on, the mouse is on again and the screen
// drawn again.
TEST(MouseReports, AStopSwitchesThemOffAndGoingOnOnAgain) {
  const struct {
    const char* what;
    int sig;
    const char* key;
  } kStops[] = {{"SIGTSTP", SIGTSTP, ""}, {"Ctrl+Z", 0, "\x1a"}};
  for (const auto& c : kStops) {
    SCOPED_TRACE(c.what);
    PtyGame g({"TERM=xterm-256color"}, nullptr, true);
    ASSERT_TRUE(g.ok());
    const size_t welcome = g.WaitFor("Welcome");
    ASSERT_NE(welcome, std::string::npos) << g.out();
    if (c.sig) kill(g.pid(), c.sig);
    g.Send(c.key);
    const size_t off = g.WaitFor(kMouseOff, welcome);
    ASSERT_NE(off, std::string::npos) << "not off for the stop";
    ASSERT_TRUE(StoppedThenContinued(g)) << "never stopped";
    const size_t on = g.WaitFor(kMouseOn, off);
    EXPECT_NE(on, std::string::npos) << "not on again after it";
    EXPECT_NE(g.WaitFor("Welcome", off), std::string::npos) << "the screen not drawn again";
  }
}

// With no shell to continue it (the game leads a session of its own, as a
// tmux pane's own command does), a stop would never be undone: Ctrl+Z is
// ignored and the game plays on, the terminal left as it is.
TEST(MouseReports, CtrlZWithNoJobControlLeavesTheGamePlaying) {
  PtyGame g({"TERM=xterm-256color"});
  ASSERT_TRUE(g.ok());
  const size_t welcome = g.WaitFor("Welcome");
  ASSERT_NE(welcome, std::string::npos) << g.out();
  g.Send("\x1a");
  g.Send("\r");
  const size_t menu = g.WaitFor("Main Menu", welcome);
  ASSERT_NE(menu, std::string::npos) << "the key after Ctrl+Z not taken";
  EXPECT_EQ(g.out().substr(welcome, menu - welcome).find(kMouseOff), std::string::npos)
      << "the terminal was given back for a stop that never came";
}

TEST(MouseReports, NoMouseNeverAsksForThem) {
  PtyGame g({"TERM=xterm-256color"}, "--no-mouse");
  ASSERT_TRUE(g.ok());
  ASSERT_NE(g.WaitFor("Welcome"), std::string::npos) << g.out();
  kill(g.pid(), SIGTERM);
  g.WaitForEnd();
  EXPECT_EQ(g.out().find("[?1000"), std::string::npos);
}

// ---- Synchronized update ----


// Every frame between the marks, never one mark without the other; none
// where the description does not have them.
TEST(SyncUpdate, FramesComeBetweenTheMarksWhereTheTerminalHasThem) {
  const std::string begin = kEsc + "[?2026h", end = kEsc + "[?2026l";
  test::TempDir infoDir("zorp-terminfo");  // removed however the test ends
  const std::string info = infoDir.path().string();
  if (test::SyncTerminfo(info).empty()) GTEST_SKIP() << "tic cannot build a terminal description here";
  {
    PtyGame g({"TERM=xterm-256color", "TERMINFO=" + info});
    ASSERT_TRUE(g.ok());
    ASSERT_NE(g.WaitFor("Welcome"), std::string::npos) << g.out();
    g.Send("\r");
    size_t menu = g.WaitFor("Main Menu");
    ASSERT_NE(menu, std::string::npos) << g.out();
    g.WaitFor(end, menu);
    std::string out = g.out();
    size_t opened = out.rfind(begin, menu), closed = out.find(end, menu);
    ASSERT_NE(opened, std::string::npos) << "the menu's frame has no begin mark";
    ASSERT_NE(closed, std::string::npos) << "the menu's frame has no end mark";
    EXPECT_LT(out.rfind(end, menu), opened) << "the menu's frame began before the mark";
    int frames = 0;
    for (size_t at = out.find(begin); at != std::string::npos; at = out.find(begin, at + 1), ++frames) {
      size_t next = out.find(begin, at + 1), close = out.find(end, at);
      EXPECT_TRUE(close != std::string::npos && close < next) << "frame " << frames << " left open";
    }
    EXPECT_GE(frames, 2) << "the notice and the menu";
  }
  PtyGame plain({"TERM=xterm-256color"});
  ASSERT_NE(plain.WaitFor("Welcome"), std::string::npos) << plain.out();
  plain.Send("\r");
  ASSERT_NE(plain.WaitFor("Main Menu"), std::string::npos) << plain.out();
  EXPECT_EQ(plain.out().find("2026"), std::string::npos) << "marks sent to a terminal that did not offer them";
}

// ---- Modified function keys, as a player types them ----

// At the throw prompt every hot key is on. Shift, Ctrl or Alt with F10 must
// not open the Save/Quit menu (which would take the F3 after them); F3
// then shows the winning score.
TEST(ModifiedKeysTmux, FunctionKeysHeldWithAModifierRunNoHotKey) {
  for (const char* key : {"C-F10", "S-F10", "M-F10"}) {
    SCOPED_TRACE(key);
    test::TmuxSession s(kGame);
    if (!s.ok()) GTEST_SKIP() << "tmux is not available";
    std::string why;
    ASSERT_TRUE(test::ToThrowPrompt(s, "ANN", &why)) << why;
    s.Keys(key);
    s.Keys("F3");
    EXPECT_TRUE(s.WaitFor("10000 POINTS")) << s.Screen();
    EXPECT_EQ(s.Screen().find("Save/Quit"), std::string::npos) << s.Screen();
  }
}

}  // namespace
}  // namespace zorp
