// The game on a pseudo-terminal of the test's own, for what tmux cannot
// do: a terminal that stops reading the game's output (its output stopped
// with tcflow, as a terminal flow-controlled or frozen does), windows of
// 32,768 columns or rows and more (TIOCSWINSZ), and the input the game
// leaves unread, as the terminal's next reader finds it.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace zorp::test {
namespace {

const std::string kGame = ZORP_BINARY;

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The game started on a new pty in a fresh directory, its output read here.
class PtyGame {
 public:
  PtyGame(int cols, int rows) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zorp-pty-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return;
    dir_ = tmpl;
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) return;
    tcgetattr(slave_, &initial_);
    pid_ = fork();
    if (pid_ == 0) RunGame();
  }
  ~PtyGame() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  PtyGame(const PtyGame&) = delete;
  PtyGame& operator=(const PtyGame&) = delete;

  bool ok() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  const termios& initial() const { return initial_; }
  termios Modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

  // Waits until `text` came since the last Mark().
  bool ReadUntil(const std::string& text, double seconds = 10) {
    for (auto start = Clock::now(); output_.find(text, mark_) == std::string::npos;) {
      if (SecondsSince(start) > seconds) return false;
      Read(0.05);
    }
    return true;
  }
  void Mark() { mark_ = output_.size(); }
  // Waits until `count` bytes wait to be read on the game's side of the
  // terminal (what was typed has passed the line discipline).
  bool WaitingBytes(size_t count, double seconds) const {
    for (auto start = Clock::now(); SecondsSince(start) <= seconds;) {
      int n = -1;
      if (ioctl(slave_, TIOCINQ, &n) == 0 && n == static_cast<int>(count)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // What the next reader of the terminal gets at once, reading it raw (as
  // a shell's line editor does): the bytes waiting, without waiting.
  std::string LeftForTheNextReader() const {
    termios t = Modes();
    cfmakeraw(&t);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    tcsetattr(slave_, TCSANOW, &t);
    char buf[256];
    ssize_t n = read(slave_, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
  }
  std::string Since() const { return output_.substr(mark_); }
  void Type(const std::string& bytes) { ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  void Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &ws);  // the game gets SIGWINCH
  }
  // The terminal takes no more output, as if its reader had frozen.
  void StopOutput() { ASSERT_EQ(tcflow(slave_, TCOOFF), 0); }
  void StartOutput() { tcflow(slave_, TCOON); }

  // Waits until the game sits in the system call `call` (with its first
  // argument a descriptor of the game's terminal, when `onTerminal`). False
  // when it never does, or the system does not show it (then *unseen is set).
  bool InSystemCall(long call, bool onTerminal, double seconds, bool* unseen) {
    std::string path = "/proc/" + std::to_string(pid_) + "/syscall";
    std::string expected = std::to_string(call) + " ";
    for (auto start = Clock::now(); SecondsSince(start) <= seconds;) {
      std::ifstream in(path);
      std::string now;
      if (!in || !std::getline(in, now)) return *unseen = true, false;
      if (now.rfind(expected, 0) == 0 && (!onTerminal || OnTerminal(now.substr(expected.size()))))
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // `argument` (the kernel's hex form) is a descriptor of the game's own
  // that leads where its standard output does: the terminal.
  bool OnTerminal(const std::string& argument) const {
    const std::string fds = "/proc/" + std::to_string(pid_) + "/fd/";
    const long fd = std::strtol(argument.c_str(), nullptr, 16);
    std::error_code a, b;
    const auto target = std::filesystem::read_symlink(fds + std::to_string(fd), a);
    return !a && target == std::filesystem::read_symlink(fds + "1", b) && !b;
  }

  // Sends `sig` and waits until the game has taken it (it is no longer
  // pending), so that a second one of the same kind is not merged into it.
  // False when it is still pending after `seconds`.
  bool SignalTaken(int sig, double seconds) {
    kill(pid_, sig);
    std::string path = "/proc/" + std::to_string(pid_) + "/status";
    unsigned long long bit = 1ULL << (sig - 1);
    for (auto start = Clock::now(); SecondsSince(start) <= seconds;) {
      std::ifstream in(path);
      if (!in) return true;  // gone
      unsigned long long pending = 0;
      for (std::string line; std::getline(in, line);)
        if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0)
          pending |= std::stoull(line.substr(7), nullptr, 16);
      if (!(pending & bit)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // Waits for the game to end, reading its output meanwhile.
  bool Ended(double seconds) {
    for (auto start = Clock::now(); !ended_;) {
      ended_ = waitpid(pid_, &status_, WNOHANG) == pid_;
      if (ended_ || SecondsSince(start) > seconds) break;
      Read(0.01);
    }
    return ended_;
  }
  int status() const { return status_; }

 private:
  [[noreturn]] void RunGame() {
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) dup2(slave_, fd);
    close(master_);
    close(slave_);
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    if (chdir(dir_.c_str()) == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      execl(kGame.c_str(), kGame.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  void Read(double seconds) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(seconds * 1000)) <= 0) return;
    char buf[65536];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n > 0) output_.append(buf, static_cast<size_t>(n));
    else std::this_thread::sleep_for(std::chrono::duration<double>(seconds));  // hung up: poll returns at once
  }

  std::string dir_, output_;
  size_t mark_ = 0;
  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
  termios initial_{};
};

void ExpectModesAsBefore(const PtyGame& g, const std::string& what) {
  termios now = g.Modes();
  const termios& before = g.initial();
  EXPECT_EQ(now.c_iflag, before.c_iflag) << what;
  EXPECT_EQ(now.c_oflag, before.c_oflag) << what;
  EXPECT_EQ(now.c_lflag, before.c_lflag) << what;
  EXPECT_EQ(now.c_cflag, before.c_cflag) << what;
}

// The terminal stops reading: the game, in the middle of drawing (a resize
// just asked for a whole new screen) or waiting for a key, is held in
// nothing it does to leave. It ends by the last of the signals, within a
// second of it (or of the watchdog's second, when one quit signal finds the
// game held in a write), the tty modes given back first. (The screen's own
// bytes cannot reach a terminal that takes none.)
TEST(RobustPty, OutputStoppedTheGameStillEndsWithinASecond) {
  struct {
    const char* what;
    bool drawing;
    std::vector<int> signals;
    double within;  // seconds from the last signal
  } const kCases[] = {
      {"two SIGTERMs while drawing", true, {SIGTERM, SIGTERM}, 1},
      {"SIGTERM then SIGINT while drawing", true, {SIGTERM, SIGINT}, 1},
      {"one SIGTERM while drawing: the watchdog", true, {SIGTERM}, 1 + 1},
      {"SIGUSR1 while drawing", true, {SIGUSR1}, 1},
      {"SIGSEGV while drawing", true, {SIGSEGV}, 1},
      {"one SIGTERM while waiting for a key", false, {SIGTERM}, 1},
      {"one SIGHUP while waiting for a key", false, {SIGHUP}, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PtyGame g(80, 25);
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.ReadUntil("Welcome"));
    bool unseen = false;
    bool waiting = g.InSystemCall(SYS_ppoll, false, 10, &unseen);  // the first screen all out
    if (unseen) GTEST_SKIP() << "the game's system calls cannot be seen";
    ASSERT_TRUE(waiting) << "never waited for a key";
    g.StopOutput();
    if (c.drawing) {
      g.Resize(100, 30);
      ASSERT_TRUE(g.InSystemCall(SYS_write, true, 10, &unseen)) << "never held in a write to the terminal";
    }
    for (size_t i = 0; i + 1 < c.signals.size(); ++i)
      ASSERT_TRUE(g.SignalTaken(c.signals[i], 10)) << "signal " << c.signals[i] << " never taken";
    auto sent = Clock::now();
    kill(g.pid(), c.signals.back());
    ASSERT_TRUE(g.Ended(5)) << "still running 5 s after the signals";
    EXPECT_LT(SecondsSince(sent), c.within);
    EXPECT_TRUE(WIFSIGNALED(g.status()) && WTERMSIG(g.status()) == c.signals.back()) << g.status();
    ExpectModesAsBefore(g, c.what);
    g.StartOutput();
  }
}

// Bytes typed at the game that it has not read when it ends (here while
// the window is too small, where keys wait in the terminal for room to
// play: a key, a mouse release report) are not left for whoever reads the
// terminal next, whichever way the game ends.
TEST(RobustPty, InputLeftUnreadAtTheEndReachesNoOneElse) {
  const std::string typed = "x\x1b[<0;50;12m";
  struct {
    const char* what;
    int sig;      // sent from outside, or 0
    const char* key;  // typed after the bytes, or ""
  } const kCases[] = {
      {"SIGTERM", SIGTERM, ""},
      {"Ctrl+C", 0, "\x03"},
      {"SIGUSR1 (the emergency route)", SIGUSR1, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PtyGame g(80, 25);
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.ReadUntil("Welcome"));
    g.Mark();
    g.Resize(60, 12);
    ASSERT_TRUE(g.ReadUntil("at least 80 x 25")) << g.Since();
    g.Type(typed);
    ASSERT_TRUE(g.WaitingBytes(typed.size(), 10)) << "the bytes never reached the game's side";
    if (c.sig) kill(g.pid(), c.sig);
    g.Type(c.key);
    ASSERT_TRUE(g.Ended(10));
    EXPECT_EQ(g.LeftForTheNextReader(), "");
  }
}

// Windows beyond what curses can count (32,768 columns crashed it) and
// beyond what it could hold: the game carries on, draws its 80 x 25 corner
// or the notice with the size as reported, and takes keys afterwards;
// likewise when it starts in such a window.
TEST(RobustPty, HugeWindowsNeitherCrashNorStopTheGame) {
  struct {
    const char* what;
    int startCols, startRows, cols, rows;  // cols 0: no resize
    const char* shown;
  } const kCases[] = {
      {"resized to 32,768 columns", 80, 25, 32768, 25, "Welcome"},
      {"resized to 32,768 rows", 80, 25, 80, 32768, "Welcome"},
      {"resized to 65,535 x 65,535", 80, 25, 65535, 65535, "Welcome"},
      {"resized to 40,000 columns but 10 rows", 80, 25, 40000, 10, "This window is 40000 x 10."},
      {"started at 32,768 columns", 32768, 25, 0, 0, ""},
      {"started at 65,535 x 65,535", 65535, 65535, 0, 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    PtyGame g(c.startCols, c.startRows);
    ASSERT_TRUE(g.ok());
    ASSERT_TRUE(g.ReadUntil("Welcome")) << g.Since();
    if (c.cols > 0) {
      g.Mark();
      g.Resize(c.cols, c.rows);
      ASSERT_TRUE(g.ReadUntil(c.shown)) << g.Since();
    }
    g.Mark();
    g.Resize(80, 25);
    ASSERT_TRUE(g.ReadUntil("Welcome")) << "redrawn at 80 x 25: " << g.Since();
    g.Mark();
    g.Type("\r");
    EXPECT_TRUE(g.ReadUntil("Main Menu")) << g.Since();
    kill(g.pid(), SIGTERM);
    ASSERT_TRUE(g.Ended(10));
    EXPECT_TRUE(WIFSIGNALED(g.status()) && WTERMSIG(g.status()) == SIGTERM) << g.status();
    ExpectModesAsBefore(g, c.what);
  }
}

}  // namespace
}  // namespace zorp::test
