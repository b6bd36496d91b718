// The game on a real terminal (tmux) when things go wrong around it: every
// signal that ends it, signals it was started with ignored, standard
// descriptors closed or not terminals, TERM or LINES unusable, and windows
// too small for even the notice. Each way out leaves the terminal as it
// was: the tty modes as before (stty -g), the normal screen, the cursor.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/recorded.h"
#include "support/tmux.h"

namespace zorp::test {
namespace {

const std::string kGame = ZORP_BINARY;

#define REQUIRE_TMUX(session) \
  if (!(session).ok()) GTEST_SKIP() << "tmux is not available"

struct NamedSignal {
  int sig;
  const char* name;
};

// Every signal whose default action ends the program.
const NamedSignal kEndingSignals[] = {
    {SIGTERM, "TERM"},     {SIGINT, "INT"},   {SIGHUP, "HUP"},   {SIGQUIT, "QUIT"},  {SIGSEGV, "SEGV"},
    {SIGABRT, "ABRT"},     {SIGBUS, "BUS"},   {SIGFPE, "FPE"},   {SIGILL, "ILL"},    {SIGTRAP, "TRAP"},
    {SIGSYS, "SYS"},       {SIGPIPE, "PIPE"}, {SIGXFSZ, "XFSZ"}, {SIGXCPU, "XCPU"},  {SIGUSR1, "USR1"},
    {SIGUSR2, "USR2"},     {SIGALRM, "ALRM"}, {SIGVTALRM, "VTALRM"}, {SIGPROF, "PROF"},
#ifdef SIGPWR
    {SIGPWR, "PWR"},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, "STKFLT"},
#endif
};

// Each one ends the game by itself (status 128 + N) with the terminal back.
TEST(RobustTmux, EverySignalThatEndsTheGameGivesTheTerminalBack) {
  for (const NamedSignal& c : kEndingSignals) {
    SCOPED_TRACE(std::string("SIG") + c.name);
    TmuxSession s(Recorded(kGame));
    RecordedEnd end(s);
    REQUIRE_TMUX(s);
    ASSERT_TRUE(s.WaitFor("Welcome")) << s.Screen();
    int pid = RecordedPid(s);
    ASSERT_GT(pid, 0);
    kill(pid, c.sig);
    EXPECT_EQ(WaitForRecord(s, "zorp.status"), std::to_string(128 + c.sig) + "\n") << "ends by the signal itself";
    ExpectTerminalGivenBack(s, c.name);
  }
}

// Whether a PID namespace can be made here: as root, or through a user
// namespace of one's own; the unshare words to start a command in one, or
// empty when none can.
std::string PidNamespacePrefix() {
  for (const char* words : {"unshare --pid --fork ", "unshare --user --map-root-user --pid --fork "})
    if (std::system((std::string(words) + "true > /dev/null 2>&1").c_str()) == 0) return words;
  return "";
}

// As the first process of a PID namespace (a container's first process)
// the game is sent no signal it does not catch, and one it raises again
// itself is dropped: each still ends it (status 128 + N), the terminal back.
// zorp.pid gets the game's process id as the test sees it, ns.pid the one
// inside its namespace.
TEST(RobustTmux, AsTheFirstProcessOfItsPidNamespaceEverySignalStillEndsTheGame) {
  const std::string unshare = PidNamespacePrefix();
  if (unshare.empty()) GTEST_SKIP() << "no PID namespace can be made here (unshare --pid needs root or user namespaces)";
  const NamedSignal kCases[] = {{SIGSEGV, "SEGV"}, {SIGABRT, "ABRT"}, {SIGBUS, "BUS"}, {SIGUSR1, "USR1"}, {SIGTERM, "TERM"}};
  const std::string script = "ulimit -c 0; stty -g > modes-before.txt; " + unshare +
                             "sh -c 'echo $$ > ns.pid; cut -d\" \" -f4 /proc/self/stat > zorp.pid; exec \"$0\"' \"$0\"" +
                             "; echo $? > zorp.status; stty -a > stty.txt; stty -g > modes-after.txt; exec sleep 600";
  for (const NamedSignal& c : kCases) {
    SCOPED_TRACE(std::string("SIG") + c.name);
    TmuxSession s("sh -c " + ShellQuote(script) + " " + ShellQuote(kGame));
    RecordedEnd end(s);
    REQUIRE_TMUX(s);
    ASSERT_TRUE(s.WaitFor("Welcome")) << s.Screen();
    ASSERT_EQ(WaitForRecord(s, "ns.pid"), "1\n");
    int pid = RecordedPid(s);
    ASSERT_GT(pid, 1);
    kill(pid, c.sig);
    EXPECT_EQ(WaitForRecord(s, "zorp.status"), std::to_string(128 + c.sig) + "\n") << "ends by the signal";
    ExpectTerminalGivenBack(s, c.name);
  }
}

// A signal the game was started with ignored (nohup, a trap '' in a
// script) stays ignored: the game plays on, and ends by another signal.
TEST(RobustTmux, SignalsStartedIgnoredStayIgnored) {
  const NamedSignal kCases[] = {{SIGHUP, "HUP"}, {SIGTERM, "TERM"}, {SIGUSR1, "USR1"}, {SIGPIPE, "PIPE"}};
  for (const NamedSignal& c : kCases) {
    SCOPED_TRACE(std::string("SIG") + c.name);
    // in a subshell, so that the recording shell's own last sleep ends with the session
    TmuxSession s(Recorded(kGame, std::string("(trap '' ") + c.name + "; exec ", ")"));
    RecordedEnd end(s);
    REQUIRE_TMUX(s);
    ASSERT_TRUE(s.WaitFor("Welcome")) << s.Screen();
    int pid = RecordedPid(s);
    ASSERT_GT(pid, 0);
    kill(pid, c.sig);
    s.Keys("Enter");  // a signal taken would have ended the game before this key
    EXPECT_TRUE(s.WaitFor("Main Menu")) << s.Screen();
    kill(pid, SIGINT);
    EXPECT_EQ(WaitForRecord(s, "zorp.status"), std::to_string(128 + SIGINT) + "\n");
    ExpectTerminalGivenBack(s, c.name);
  }
}

// No terminal to draw on or to read keys from, or none the game can use:
// status 1 and one line saying why, before anything is drawn.
TEST(RobustTmux, StartsWithoutATerminalAreRefusedWithTheReason) {
  struct {
    const char* what;
    std::string before, after, message;
  } const kCases[] = {
      {"standard input closed", "", " <&-", "zorp: standard input is closed"},
      {"standard output closed", "", " >&-", "zorp: standard output is closed"},
      {"no terminal at all", "setsid -w ", " < /dev/null > /dev/null", "zorp: standard output is not a terminal"},
      {"output into a pipe", "mkfifo out; cat out > /dev/null & ", " > out",
       "zorp: standard output is not a terminal"},
      {"input from /dev/null", "", " < /dev/null", "zorp: standard input is not a terminal"},
      {"TERM not set", "unset TERM; ", "", "zorp: TERM is not set"},
      {"TERM empty", "TERM= ", "", "zorp: TERM is not set"},
      {"LINES larger than any window", "LINES=40000 ", "", "zorp: LINES=40000 is more than the game can use"},
#if !defined(__SANITIZE_ADDRESS__) && !defined(ZORP_GAME_SANITIZED)  // the sanitizer's shadow memory needs more address space than this
      // the game needs under 20 MB; curses' three screens of 1024 x 1024 some 90 MB more
      {"no memory for the window", "(ulimit -v 30000; LINES=1024 COLUMNS=1024 exec ", ")",
       "zorp: cannot open the terminal: Cannot allocate memory"},
#endif
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TmuxSession s(Recorded(kGame, c.before, c.after));
    RecordedEnd end(s);
    REQUIRE_TMUX(s);
    EXPECT_EQ(WaitForRecord(s, "zorp.status"), "1\n");
    EXPECT_TRUE(s.WaitFor(c.message)) << s.Screen();
    ExpectTerminalGivenBack(s, c.what);
  }
}

// The installed program, which keeps its screen files in the data folder,
// refused a terminal, ends with its message and has made no folder.
TEST(RobustTmux, TheInstalledGameRefusedATerminalMakesNoFolder) {
  struct {
    const char* what;
    std::string before, after, message;
  } const kCases[] = {
      {"no terminal at all", "setsid -w ", " < /dev/null > /dev/null", "zorp: standard output is not a terminal"},
      {"TERM not set", "unset TERM; ", "", "zorp: TERM is not set"},
      {"TERM=dumb", "TERM=dumb ", "", "cannot use the terminal type \"dumb\""},
      {"TERM unknown", "TERM=no-such-terminal ", "", "cannot use the terminal type \"no-such-terminal\""},
  };
  const std::string installed = kGame.substr(0, kGame.rfind('/') + 1) + "zorp-installed";
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TmuxSession s(Recorded(installed, c.before, c.after));
    RecordedEnd end(s);
    REQUIRE_TMUX(s);
    EXPECT_EQ(WaitForRecord(s, "zorp.status"), "1\n");
    EXPECT_TRUE(s.WaitFor(c.message)) << s.Screen();
    EXPECT_FALSE(std::filesystem::exists(s.dataHome())) << "the data folder was made";
    EXPECT_FALSE(std::filesystem::exists(s.home())) << "the home folder was made";
  }
}

// Standard error is not needed to play: closed, the game plays all the same.
TEST(RobustTmux, StandardErrorClosedStillPlays) {
  TmuxSession s(Recorded(kGame, "", " 2>&-"));
  RecordedEnd end(s);
  REQUIRE_TMUX(s);
  ASSERT_TRUE(s.WaitFor("Welcome")) << s.Screen();
  s.Keys("Enter");
  EXPECT_TRUE(s.WaitFor("Main Menu")) << s.Screen();
  int pid = RecordedPid(s);
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitForRecord(s, "zorp.status"), std::to_string(128 + SIGTERM) + "\n");
  ExpectTerminalGivenBack(s, "standard error closed");
}

// The screen's rows without their trailing blanks, joined by '\n'.
std::string Trimmed(const std::string& screen) {
  std::string out, line;
  std::istringstream in(screen);
  for (bool first = true; std::getline(in, line); first = false)
    out += (first ? "" : "\n") + line.substr(0, line.find_last_not_of(' ') + 1);
  return out;
}

bool WaitForWholeScreen(TmuxSession& s, const std::string& expected, std::string* last) {
  return WaitUntil([&] { return (*last = Trimmed(s.Screen())) == expected; });
}

// However small the window, the notice begins with what matters: the
// game's size; the screen comes back whole once the window is big enough.
// Growing windows, so that what tmux keeps of the last screen never looks
// like the next notice.
TEST(RobustTmux, TinyWindowsStillSayTheSizeNeeded) {
  struct {
    int cols, rows;
    const char* screen;
  } const kCases[] = {
      {7, 1, "80 x 25"},
      {9, 2, "80 x 25\nneeded"},
      {20, 4, "80 x 25 needed; this\nwindow is 20 x 4.\n\n"},
      {40, 3, "ZORP needs a window of at least 80 x 25.\nThis window is 40 x 3.\n"
              "Please make it larger; the game waits."},
  };
  TmuxSession s(kGame);
  REQUIRE_TMUX(s);
  ASSERT_TRUE(s.WaitFor("Welcome")) << s.Screen();
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
    s.Resize(c.cols, c.rows);
    std::string shown;
    EXPECT_TRUE(WaitForWholeScreen(s, c.screen, &shown)) << shown;
  }
  s.Resize(80, 25);
  EXPECT_TRUE(s.WaitFor("Welcome")) << s.Screen();
}

}  // namespace
}  // namespace zorp::test
