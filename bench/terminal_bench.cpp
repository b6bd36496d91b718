// The terminal's figures, measured through a real pseudo-terminal:
// - waiting for a key costs next to nothing: CPU time of the real game
//   sitting at its start-up notice or its Main Menu for 3 s (all its threads, from
//   /proc/<pid>/task/*/schedstat) and of one Read() blocked for 3 s, with
//   the wake-ups counted; target at most 0.1 % of one core;
// - ncurses sends only what changed: bytes written for a frame in which
//   six 7 x 3 dice faces change, against a full repaint of the play screen,
//   on xterm-256color; target at most 1/20 of the full repaint;
// - start-up: time from starting the game to its first output holding the
//   unpacking line and to its first full screen (its last output before it
//   sits waiting for a key), and its peak memory (ru_maxrss); targets 20 ms
//   and 6 MB;
// - start-up beside a bare ncurses program (bench/bare_curses.cpp), each
//   timed to its last output before it waits for a key, the three started
//   in turn, for the game built in the tree and for the installed one: a
//   first start (the screen files written) within 1.3 times the bare
//   program's, a later one within 1.2 times (medians);
// - the answer to a click: time from the wheel turned over the Main Menu
//   (the bar moves) to the game's first bytes of the new frame, against
//   the same for the Down and Up keys; target within one frame of the
//   throw's animation (one timer tick, 55 ms).
// A run that misses a target reports it as an error.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/clock.h"
#include "terminal/terminal.h"
#include "support/syncterm.h"

namespace {

using namespace zorp;

const std::string kGame = ZORP_BINARY;

// ---- A child on a pseudo-terminal, its output read here ----

struct Child {
  pid_t pid = -1;
  int master = -1;
};

// `env`: more NAME=value settings for the child.
Child SpawnOnPty(const std::vector<std::string>& argv, const std::string& dir,
                 const std::vector<std::string>& env = {}) {
  winsize ws{};
  ws.ws_row = kRows;
  ws.ws_col = kCols;
  Child c;
  c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const std::string& setting : env) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  return c;
}

// Reads what the child writes until `quiet` seconds pass without output
// (or `limit` seconds in all); calls `seen(text so far, now)` after each read.
template <typename F>
std::string Drain(int master, double quiet, double limit, F seen) {
  std::string out;
  double start = MonotonicNow(), last = start;
  for (;;) {
    double now = MonotonicNow();
    if (now - last >= quiet || now - start >= limit) return out;
    pollfd p{master, POLLIN, 0};
    int wait = static_cast<int>(std::max(1.0, (std::min(last + quiet, start + limit) - now) * 1e3));
    if (poll(&p, 1, wait) <= 0) continue;
    char buf[4096];
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) return out;
    out.append(buf, static_cast<size_t>(n));
    last = MonotonicNow();
    seen(out, last);
  }
}

std::string Drain(int master, double quiet, double limit = 5) {
  return Drain(master, quiet, limit, [](const std::string&, double) {});
}

// A fresh directory for the game's screen files under $TMPDIR (or /tmp),
// removed with what is in it when the benchmark is done.
struct ScratchDir {
  std::string path;
  ScratchDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string tmpl = ((ec ? std::filesystem::path("/tmp") : base) / "zorp-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// Whether the process's main thread is asleep (/proc/<pid>/stat says S).
bool Asleep(pid_t pid) {
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return false;
  char buf[512];
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  const char* close = std::strrchr(buf, ')');
  return close && close[1] == ' ' && close[2] == 'S';
}

// Reads what the child writes until it sits waiting for a key: `text` is
// out, the child is asleep and nothing more comes (or `limit` seconds);
// calls `seen(text so far, now)` after each read. A quiet spell alone is no
// sign of that on a busy machine.
template <typename F>
std::string DrainUntilWaiting(const Child& c, const std::string& text, double limit, F seen) {
  std::string out;
  for (double start = MonotonicNow(); MonotonicNow() - start < limit;) {
    bool asleep = Asleep(c.pid);  // first: what it wrote before is on its way
    pollfd p{c.master, POLLIN, 0};
    if (poll(&p, 1, 20) <= 0) {
      if (asleep && out.find(text) != std::string::npos) break;
      continue;
    }
    char buf[4096];
    ssize_t n = read(c.master, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
    seen(out, MonotonicNow());
  }
  return out;
}

std::string DrainUntilWaiting(const Child& c, const std::string& text) {
  return DrainUntilWaiting(c, text, 30, [](const std::string&, double) {});
}

// Output up to the end of the child's terminal: read() fails once the
// child (the last holder of the other side) has gone.
void DrainToTheEnd(int master) { Drain(master, 30, 30); }

void Finish(Child& c, rusage* usage = nullptr) {
  kill(c.pid, SIGTERM);
  DrainToTheEnd(c.master);
  int status = 0;
  rusage ru{};
  wait4(c.pid, &status, 0, &ru);
  if (usage) *usage = ru;
  close(c.master);
}

// CPU time (ns) of every thread of a process.
double CpuNs(pid_t pid) {
  double total = 0;
  std::error_code ec;
  for (const auto& t : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(t.path() / "schedstat");
    double ns = 0;
    if (in >> ns) total += ns;
  }
  return total;
}

// Voluntary plus involuntary context switches of every thread: wake-ups.
double Switches(pid_t pid) {
  double total = 0;
  std::error_code ec;
  for (const auto& t : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(t.path() / "status");
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        total += std::atof(line.substr(line.find(':') + 1).c_str());
  }
  return total;
}

constexpr double kIdleSeconds = 3.0;

// The real game waiting for a key: at its start-up notice (0), or with
// Enter pressed there, at the Main Menu (1).
void BM_IdleGameCpu(benchmark::State& state) {
  ScratchDir dir;
  for (auto _ : state) {
    Child c = SpawnOnPty({kGame}, dir.path);
    DrainUntilWaiting(c, "Welcome");
    if (state.range(0) == 1) {
      if (write(c.master, "\r", 1) != 1) state.SkipWithError("cannot type");
      if (DrainUntilWaiting(c, "Main Menu").find("Main Menu") == std::string::npos)
        state.SkipWithError("no Main Menu");
    }
    double cpu0 = CpuNs(c.pid), sw0 = Switches(c.pid), t0 = MonotonicNow();
    Drain(c.master, kIdleSeconds, kIdleSeconds);
    double cpu = CpuNs(c.pid) - cpu0, sw = Switches(c.pid) - sw0, t = MonotonicNow() - t0;
    Finish(c);
    double percent = cpu / (t * 1e9) * 100;
    state.counters["cpu_percent"] = percent;
    state.counters["cpu_us"] = cpu / 1e3;
    state.counters["wakeups"] = sw;
    state.counters["start_up_cpu_us"] = cpu0 / 1e3;  // shows the readings work at all
    state.counters["start_up_wakeups"] = sw0;
    if (cpu0 <= 0) state.SkipWithError("no CPU time readable for the game");
    if (percent > 0.1) state.SkipWithError("waiting for a key uses more than 0.1 % of a core");
  }
}
BENCHMARK(BM_IdleGameCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Children that drive the terminal directly ----

// Runs `body` in a child on a pty with the terminal open; after each step
// the child writes a mark to the terminal, behind the step's output, then
// one byte to the parent, and waits for the parent's answer. The mark is an
// APC string: terminals ignore it and ncurses never sends one.
const std::string kStepMark = "\033_zorp-step\033\\";

struct Driven {
  Child child;
  int toParent = -1, toChild = -1;
};

template <typename F>
Driven Drive(F body) {
  int up[2], down[2];
  if (pipe(up) != 0 || pipe(down) != 0) std::abort();
  winsize ws{};
  ws.ws_row = kRows;
  ws.ws_col = kCols;
  Driven d;
  d.child.pid = forkpty(&d.child.master, nullptr, nullptr, &ws);
  if (d.child.pid == 0) {
    close(up[0]);
    close(down[1]);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::unique_ptr<Terminal> t = OpenTerminal();
    auto step = [&] {
      char c = 1;
      if (write(STDOUT_FILENO, kStepMark.data(), kStepMark.size()) != static_cast<ssize_t>(kStepMark.size()) ||
          write(up[1], &c, 1) != 1 || read(down[0], &c, 1) != 1)
        _exit(1);
    };
    body(*t, step, up[1]);
    t->Restore();
    _exit(0);
  }
  close(up[1]);
  close(down[0]);
  d.toParent = up[0];
  d.toChild = down[1];
  return d;
}

// Bytes the child wrote to the terminal in its step: all before the mark.
// The terminal's output and the pipe are not in step with each other, so
// the mark, not the pipe's byte, ends the step's output.
size_t BytesOfStep(Driven& d) {
  std::string out;
  size_t mark = std::string::npos;
  for (double start = MonotonicNow(); mark == std::string::npos && MonotonicNow() - start < 30;) {
    pollfd p{d.child.master, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[8192];
    ssize_t n = read(d.child.master, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
    mark = out.find(kStepMark);
  }
  char c;
  if (read(d.toParent, &c, 1) != 1) return out.size();  // the child's byte, sent after the mark
  return mark == std::string::npos ? out.size() : mark;
}

void Next(Driven& d) {
  char c = 1;
  if (write(d.toChild, &c, 1) != 1) std::abort();
}

void End(Driven& d) {
  Next(d);
  DrainToTheEnd(d.child.master);
  int status;
  waitpid(d.child.pid, &status, 0);
  close(d.child.master);
  close(d.toParent);
  close(d.toChild);
}

// The play screen when the build made it, else a stand-in as busy: every
// cell a glyph, colours changing along each row.
Page PlayScreen() {
  Page page;
  std::string data = kGame.substr(0, kGame.rfind('/')) + "/data/PLAY.SCR";
  std::ifstream in(data, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() == 7 + kPageBytes) {
    std::copy(bytes.begin() + 7, bytes.end(), page.bytes.begin());
    return page;
  }
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      page.Char(r, c) = static_cast<uint8_t>(r * 7 + c) | 0x80;
      page.Attr(r, c) = static_cast<uint8_t>((c / 5 + r) & 0x7F);
    }
  return page;
}

// The pips of a 7 x 3 die face, one string a row.
const char* const kFaces[6][3] = {
    {"       ", "   o   ", "       "}, {" o     ", "       ", "     o "},
    {" o     ", "   o   ", "     o "}, {" o   o ", "       ", " o   o "},
    {" o   o ", "   o   ", " o   o "}, {" o   o ", " o   o ", " o   o "},
};

// Six dice in the top band, as on the play screen: rows 3-5, 12 columns apart.
void LayDice(Page& page, int throwNumber) {
  for (int die = 0; die < 6; ++die) {
    const char* const* face = kFaces[(die + throwNumber) % 6];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 7; ++c) {
        page.Char(3 + r, 6 + 12 * die + c) = face[r][c] == 'o' ? 254 : ' ';
        page.Attr(3 + r, 6 + 12 * die + c) = 0x70;
      }
  }
}

constexpr int kThrowFrames = 20;

void BM_BytesPerFrame(benchmark::State& state) {
  for (auto _ : state) {
    Driven d = Drive([](Terminal& t, auto step, int) {
      Console console;
      console.page(0) = PlayScreen();
      LayDice(console.page(0), 0);
      t.Present(console);  // the first full screen
      step();
      for (int i = 1; i <= kThrowFrames; ++i) {
        LayDice(console.page(0), i);
        t.Present(console);
        step();
      }
      t.Present(console);  // nothing changed: nothing sent
      step();
    });
    double full = static_cast<double>(BytesOfStep(d));
    Next(d);
    double dice = 0, worst = 0;
    for (int i = 1; i <= kThrowFrames; ++i) {
      double b = static_cast<double>(BytesOfStep(d));
      dice += b;
      worst = std::max(worst, b);
      Next(d);
    }
    double unchanged = static_cast<double>(BytesOfStep(d));
    End(d);
    state.counters["full_repaint_bytes"] = full;
    state.counters["dice_frame_bytes"] = dice / kThrowFrames;
    state.counters["dice_frame_max_bytes"] = worst;
    state.counters["unchanged_frame_bytes"] = unchanged;
    state.counters["full_over_dice"] = full / (dice / kThrowFrames);
    if (worst * 20 > full) state.SkipWithError("a dice frame costs more than 1/20 of a full repaint");
    if (unchanged != 0) state.SkipWithError("an unchanged console was sent again");
  }
}
BENCHMARK(BM_BytesPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// Read() with no key for 3 s, measured inside the child by getrusage.
void BM_BlockedReadCpu(benchmark::State& state) {
  for (auto _ : state) {
    Driven d = Drive([](Terminal& t, auto step, int up) {
      rusage before{}, after{};
      getrusage(RUSAGE_SELF, &before);
      double t0 = MonotonicNow();
      t.Read(t0 + kIdleSeconds, true);
      double elapsed = MonotonicNow() - t0;
      getrusage(RUSAGE_SELF, &after);
      auto us = [](const timeval& tv) { return tv.tv_sec * 1e6 + tv.tv_usec; };
      double figures[3] = {us(after.ru_utime) + us(after.ru_stime) - us(before.ru_utime) - us(before.ru_stime),
                           elapsed, double(after.ru_nvcsw + after.ru_nivcsw - before.ru_nvcsw - before.ru_nivcsw)};
      if (write(up, figures, sizeof figures) != sizeof figures) _exit(1);
      step();
    });
    double figures[3] = {0, 1, 0};
    pollfd p{d.toParent, POLLIN, 0};
    while (poll(&p, 1, 100) == 0) Drain(d.child.master, 0.001, 0.01);
    if (read(d.toParent, figures, sizeof figures) != sizeof figures) state.SkipWithError("no figures");
    BytesOfStep(d);
    End(d);
    double percent = figures[0] / (figures[1] * 1e6) * 100;
    state.counters["cpu_percent"] = percent;
    state.counters["cpu_us"] = figures[0];
    state.counters["waited_s"] = figures[1];
    state.counters["wakeups"] = figures[2];
    if (percent > 0.1) state.SkipWithError("a blocked read uses more than 0.1 % of a core");
  }
}
BENCHMARK(BM_BlockedReadCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Start-up ----

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// First runs (the screen files unpacked into an empty directory) or later
// runs (the files already there), each started afresh.
void BM_StartUp(benchmark::State& state) {
  const bool unpack = state.range(0) == 1;
  constexpr int kRuns = 15;
  std::vector<double> toLine, toScreen, rssKb;
  ScratchDir dir;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      if (unpack)
        for (const auto& f : std::filesystem::directory_iterator(dir.path)) std::filesystem::remove(f.path());
      double start = MonotonicNow(), line = -1, screen = -1;
      Child c = SpawnOnPty({kGame}, dir.path);
      DrainUntilWaiting(c, "Welcome", 5, [&](const std::string& out, double now) {
        if (line < 0 && out.find("Unpacking") != std::string::npos) line = now;
        screen = now;
      });
      toScreen.push_back(screen < 0 ? -1 : screen - start);
      rusage ru{};
      Finish(c, &ru);
      toLine.push_back(line < 0 ? -1 : line - start);
      rssKb.push_back(static_cast<double>(ru.ru_maxrss));
    }
  }
  state.counters["to_unpacking_line_ms_median"] = Median(toLine) * 1e3;
  state.counters["to_full_screen_ms_median"] = Median(toScreen) * 1e3;
  state.counters["to_full_screen_ms_min"] = *std::min_element(toScreen.begin(), toScreen.end()) * 1e3;
  state.counters["to_full_screen_ms_max"] = *std::max_element(toScreen.begin(), toScreen.end()) * 1e3;
  state.counters["peak_rss_mb_max"] = *std::max_element(rssKb.begin(), rssKb.end()) / 1024;
  if (Median(toScreen) >= 0.020) state.SkipWithError("first full screen takes 20 ms or more");
  if (*std::max_element(rssKb.begin(), rssKb.end()) >= 6 * 1024) state.SkipWithError("peak memory 6 MB or more");
}
BENCHMARK(BM_StartUp)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// From the program's start to its last output before it sits waiting for
// a key with `text` shown; -1 when it never got there.
double TimeToWaiting(const std::string& program, const std::string& dir, const std::string& text,
                     const std::vector<std::string>& env = {}) {
  double start = MonotonicNow(), last = -1;
  Child c = SpawnOnPty({program}, dir, env);
  std::string out = DrainUntilWaiting(c, text, 5, [&](const std::string&, double now) { last = now; });
  Finish(c);
  return out.find(text) == std::string::npos ? -1 : last - start;
}

// Round after round the three in turn, so that whatever else the machine
// does slows each alike. Arg 0: the game built in the tree, its screen
// files in its current directory; 1: the installed game, which keeps them
// in $XDG_DATA_HOME/zorp (made afresh for each first start).
void BM_StartUpBesideBareCurses(benchmark::State& state) {
  constexpr int kRounds = 40;
  const bool installed = state.range(0) == 1;
  const std::string game = installed ? kGame.substr(0, kGame.rfind('/') + 1) + "zorp-installed" : kGame;
  std::vector<double> bare, first, later;
  ScratchDir dir, bareDir;
  const std::vector<std::string> env = {"XDG_DATA_HOME=" + dir.path, "HOME=" + dir.path};
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      std::filesystem::remove_all(dir.path + "/zorp");
      for (const auto& f : std::filesystem::directory_iterator(dir.path)) std::filesystem::remove(f.path());
      bare.push_back(TimeToWaiting(ZORP_BARE_CURSES, bareDir.path, "Press any key"));
      first.push_back(TimeToWaiting(game, dir.path, "Welcome", env));
      later.push_back(TimeToWaiting(game, dir.path, "Welcome", env));
    }
  }
  if (installed && !std::filesystem::exists(dir.path + "/zorp/promo.scr"))
    return state.SkipWithError("the installed game wrote no screen file into its data folder");
  for (const std::vector<double>* times : {&bare, &first, &later})
    if (*std::min_element(times->begin(), times->end()) < 0) return state.SkipWithError("a start never settled");
  const double b = Median(bare), f = Median(first), l = Median(later);
  state.counters["bare_curses_ms_median"] = b * 1e3;
  state.counters["first_start_ms_median"] = f * 1e3;
  state.counters["later_start_ms_median"] = l * 1e3;
  state.counters["first_over_bare"] = f / b;
  state.counters["later_over_bare"] = l / b;
  // the error hides the counters: its text carries the figures
  char why[160];
  std::snprintf(why, sizeof why, "first start %.2f, later %.2f times the bare program's %.2f ms (at most 1.3, 1.2)",
                f / b, l / b, b * 1e3);
  if (f > 1.3 * b || l > 1.2 * b) state.SkipWithError(why);
}
BENCHMARK(BM_StartUpBesideBareCurses)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- Writes per frame ----
// How many write(2) calls reach the terminal for one presented frame, so a
// frame that arrives in pieces shows up; on xterm-256color, and (Arg 1) on
// a private copy of it that also has the synchronized-update marks (the
// terminfo extension Sync). Target: one write a frame.

std::atomic<long> g_terminalWrites{0};

}  // namespace

// Every write(2) of this program passes here: the program's own definition
// comes before the C library's, for the curses libraries too. Writes to a
// terminal are counted.
extern "C" ssize_t write(int fd, const void* buf, size_t count) {
  if (isatty(fd)) ++g_terminalWrites;
  return syscall(SYS_write, fd, buf, count);
}

namespace {


void BM_WritesPerFrame(benchmark::State& state) {
  ScratchDir scratch;
  const std::string& dir = scratch.path;
  if (state.range(0) == 1) {
    if (test::SyncTerminfo(dir).empty()) state.SkipWithError("cannot build the terminal description");
    setenv("TERMINFO", dir.c_str(), 1);
  }
  for (auto _ : state) {
    int counts[2];  // the child's terminal writes of each step, to the parent
    if (pipe(counts) != 0) std::abort();
    Driven d = Drive([&counts](Terminal& t, auto step, int) {
      Console console;
      console.page(0) = PlayScreen();
      auto present = [&] {
        long before = g_terminalWrites;
        t.Present(console);
        long writes = g_terminalWrites - before;
        if (::write(counts[1], &writes, sizeof writes) != sizeof writes) _exit(1);
        step();
      };
      LayDice(console.page(0), 0);
      present();
      for (int i = 1; i <= kThrowFrames; ++i) {
        LayDice(console.page(0), i);
        present();
      }
    });
    close(counts[1]);
    // Writes and bytes of the next step.
    auto nextStep = [&](double* bytes) {
      *bytes = static_cast<double>(BytesOfStep(d));
      long writes = -1;
      if (read(counts[0], &writes, sizeof writes) != sizeof writes) writes = -1;
      Next(d);
      return static_cast<double>(writes);
    };
    double fullBytes = 0, full = nextStep(&fullBytes);
    double writes = 0, worst = 0, bytes = 0;
    for (int i = 1; i <= kThrowFrames; ++i) {
      double b = 0, w = nextStep(&b);
      writes += w;
      bytes += b;
      worst = std::max(worst, w);
    }
    End(d);
    close(counts[0]);
    state.counters["full_repaint_writes"] = full;
    state.counters["dice_frame_writes"] = writes / kThrowFrames;
    state.counters["dice_frame_max_writes"] = worst;
    state.counters["dice_frame_bytes"] = bytes / kThrowFrames;
    char figures[200];
    std::snprintf(figures, sizeof figures, "full screen %g writes; dice frame %g writes (at most %g), %g bytes", full,
                  writes / kThrowFrames, worst, bytes / kThrowFrames);
    if (full < 0 || worst < 0) state.SkipWithError("cannot read the write count");
    else if (full > 1 || worst > 1)
      state.SkipWithError((std::string("a frame reaches the terminal in more than one write: ") + figures).c_str());
  }
  unsetenv("TERMINFO");
}
// The Main Menu's bar moved down and up again and again, by the keys (0)
// or the wheel (1): from each input written to the first bytes back.
void BM_ClickAnswer(benchmark::State& state) {
  constexpr int kRounds = 40;
  constexpr double kOneFrame = 1 / 18.2;  // seconds: one timer tick of the throw
  const char* kInput[2][2] = {{"\x1b[B", "\x1b[A"}, {"\x1b[<65;50;17M", "\x1b[<64;50;17M"}};
  ScratchDir dir;
  for (auto _ : state) {
    Child c = SpawnOnPty({kGame}, dir.path);
    DrainUntilWaiting(c, "Welcome");
    if (write(c.master, "\r", 1) != 1) state.SkipWithError("cannot type");
    DrainUntilWaiting(c, "Main Menu");
    std::vector<double> answers;
    for (int i = 0; i < kRounds; ++i) {
      const std::string input = kInput[state.range(0)][i % 2];
      const double sent = MonotonicNow();
      if (write(c.master, input.data(), input.size()) != static_cast<ssize_t>(input.size())) break;
      double first = -1;
      DrainUntilWaiting(c, "", 5, [&](const std::string&, double now) {
        if (first < 0) first = now;
      });
      if (first < 0) {
        state.SkipWithError("no answer");
        break;
      }
      answers.push_back(first - sent);
    }
    Finish(c);
    if (answers.empty()) continue;
    std::sort(answers.begin(), answers.end());
    state.counters["answer_median_ms"] = answers[answers.size() / 2] * 1e3;
    state.counters["answer_max_ms"] = answers.back() * 1e3;
    if (answers[answers.size() / 2] > kOneFrame) state.SkipWithError("the answer takes longer than a frame");
  }
}
BENCHMARK(BM_ClickAnswer)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_WritesPerFrame)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
