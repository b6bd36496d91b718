// The terminal's signal handlers, the wake-up pipe they write to, the
// emergency route that gives the terminal back from inside a handler, and
// the stop (SIGTSTP, Ctrl+Z), taken only where job control can undo it.
//
// The emergency route never waits: the tty modes go back first (TCSANOW,
// which does not wait for the output to drain), then the reset strings are
// written without waiting. O_NONBLOCK cannot be set on standard output
// itself: a dup shares it, and so does the shell that started the game. So
// the terminal is opened a second time at start-up, non-blocking, and only
// this route writes there; what the terminal does not take at once is
// dropped. When that second opening is refused, standard output is made
// non-blocking for the moment of the write only.
//
// A quit signal is served by the key reader, which a write to a terminal
// that stopped reading can hold for ever; so the signal also sets off a
// watchdog (alarm), which ends the game by the emergency route a second
// later. A second quit signal does not wait for it.
#include "terminal/signals.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <iterator>

namespace zorp {

volatile sig_atomic_t g_live = 0;
volatile sig_atomic_t g_quitSignal = 0;
volatile sig_atomic_t g_stopAsked = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_resized = 0;

namespace {

enum class Kind {
  kQuit,   // noted; the game ends the usual way (or the watchdog ends it); a second one at once
  kFatal,  // a fault of the program: restore, then the default action (a core)
  kOther,  // anything else that ends the program: restore, then the default action
  kJob,    // stop, continue, resize: noted for the key reader
};

struct SignalRule {
  int sig;
  Kind kind;
  bool keepIgnored;  // started with it ignored (nohup, a background job): it stays so
};

// Every signal whose default action ends the program, and the job-control
// ones the key reader serves. Faults are never left ignored: the program
// could not go on past one.
constexpr SignalRule kSignalTable[] = {
    {SIGTERM, Kind::kQuit, true},
    {SIGHUP, Kind::kQuit, true},  // the window closed
    {SIGINT, Kind::kQuit, true},
    {SIGQUIT, Kind::kQuit, true},
    {SIGSEGV, Kind::kFatal, false},
    {SIGABRT, Kind::kFatal, false},
    {SIGBUS, Kind::kFatal, false},
    {SIGFPE, Kind::kFatal, false},
    {SIGILL, Kind::kFatal, false},
    {SIGTRAP, Kind::kFatal, false},
    {SIGSYS, Kind::kFatal, false},
    {SIGPIPE, Kind::kOther, true},
    {SIGXFSZ, Kind::kOther, true},  // over the file-size limit
    {SIGXCPU, Kind::kOther, true},  // over the CPU-time limit
    {SIGUSR1, Kind::kOther, true},
    {SIGUSR2, Kind::kOther, true},
    {SIGALRM, Kind::kOther, true},
    {SIGVTALRM, Kind::kOther, true},
    {SIGPROF, Kind::kOther, true},
#ifdef SIGPWR
    {SIGPWR, Kind::kOther, true},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, Kind::kOther, true},
#endif
    {SIGTSTP, Kind::kJob, true},
    {SIGCONT, Kind::kJob, false},
    {SIGWINCH, Kind::kJob, false},
};

constexpr int kOutFd = STDOUT_FILENO;

int g_wakeRead = -1, g_wakeWrite = -1;
termios g_savedModes;
int g_modesFd = -1;   // where the user's tty modes were read from, -1 if none
int g_urgentFd = -1;  // the terminal opened again, non-blocking; -1 if refused
char g_resetText[512];  // leave the alternate screen, show the cursor, plain colours
size_t g_resetLength = 0;
volatile sig_atomic_t g_leaving = 0;    // the terminal is being given back
volatile sig_atomic_t g_leavingBy = 0;  // the quit signal the game ends by
constexpr unsigned kWatchdogSeconds = 1;  // from a quit signal to the game's end at the latest

char g_halfWritten[4096];  // the temporary file being written, for DieBy
volatile sig_atomic_t g_halfWrittenSet = 0;

struct SavedAction {
  int sig;
  struct sigaction action;
};
std::array<SavedAction, std::size(kSignalTable)> g_previous;
size_t g_previousCount = 0;

void Wake() {
  int saved = errno;
  char c = 1;
  if (write(g_wakeWrite, &c, 1) < 0) {}  // a full pipe already wakes the reader
  errno = saved;
}

// Writes what `fd` takes at once and drops the rest.
void WriteWhatFits(int fd, const char* text, size_t length) {
  size_t done = 0;
  while (done < length) {
    ssize_t n = write(fd, text + done, length - done);
    if (n <= 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void WriteWithoutWaiting(const char* text, size_t length) {
  if (g_urgentFd >= 0) return WriteWhatFits(g_urgentFd, text, length);
  int flags = fcntl(kOutFd, F_GETFL);
  if (flags < 0 || fcntl(kOutFd, F_SETFL, flags | O_NONBLOCK) != 0) return;
  WriteWhatFits(kOutFd, text, length);
  fcntl(kOutFd, F_SETFL, flags);
}

// The terminal as the user had it, using only async-signal-safe calls.
void EmergencyRestore() {
  if (!g_live) return;
  g_live = 0;
  int saved = errno;
  if (g_modesFd >= 0) {
    tcsetattr(g_modesFd, TCSANOW, &g_savedModes);
    tcflush(g_modesFd, TCIFLUSH);  // keys typed at the game are not the shell's
  }
  WriteWithoutWaiting(g_resetText, g_resetLength);
  errno = saved;
}

}  // namespace

void NoteHalfWritten(const std::string& path) {
  g_halfWrittenSet = 0;
  if (path.size() >= sizeof g_halfWritten) return;
  std::memcpy(g_halfWritten, path.c_str(), path.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the name is whole before a handler may use it
  g_halfWrittenSet = 1;
}

void ForgetHalfWritten() { g_halfWrittenSet = 0; }

SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

[[noreturn]] void DieBy(int sig) {
  if (g_halfWrittenSet) unlink(g_halfWritten);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  _exit(128 + sig);
}

[[noreturn]] void EndAtOnce(int sig) {
  EmergencyRestore();
  DieBy(sig);
}

namespace {

void OnWatchdog(int) { EndAtOnce(g_leavingBy); }

// Every handler runs with all signals blocked, so none interrupts a restore
// half done.
struct sigaction ActionFor(void (*handler)(int), int flags) {
  struct sigaction act {};
  act.sa_handler = handler;
  sigfillset(&act.sa_mask);
  act.sa_flags = flags;
  return act;
}

// The key reader ends the game within a second of a quit signal, unless it
// is held (a write to a terminal that stopped reading, a restore that
// sticks): then the watchdog ends it by the emergency route. SIGALRM is
// taken whatever the game was started with: the game is ending.
void ArmWatchdog(int sig) {
  g_leavingBy = sig;
  struct sigaction act = ActionFor(OnWatchdog, 0);
  sigaction(SIGALRM, &act, nullptr);
  alarm(kWatchdogSeconds);
}

// A second request to quit before the first was served means the program
// is not reaching its key reads: leave at once. So does one that comes
// while the terminal is being given back.
void OnQuit(int sig) {
  if (g_quitSignal != 0 || g_leaving) EndAtOnce(sig);
  g_quitSignal = sig;
  ArmWatchdog(sig);
  Wake();
}

// Installed with SA_RESETHAND: raised again with the default action and
// let through at once, so the core dump still happens. The kernel drops it
// when the game is process 1 of its PID namespace (a container's first
// process); DieBy then ends the game by its exit status all the same.
void OnFatal(int sig) { EndAtOnce(sig); }

void OnOther(int sig) { EndAtOnce(sig); }

void OnJob(int sig) {
  if (sig == SIGTSTP) g_stopAsked = 1;
  if (sig == SIGCONT) g_continued = 1;
  if (sig == SIGWINCH) g_resized = 1;
  Wake();
}

void Catch(const SignalRule& rule) {
  static constexpr struct {
    void (*handler)(int);
    int flags;
  } kByKind[] = {  // in the order of Kind
      {OnQuit, SA_RESTART}, {OnFatal, static_cast<int>(SA_RESETHAND)}, {OnOther, 0}, {OnJob, SA_RESTART}};
  const auto& how = kByKind[static_cast<int>(rule.kind)];
  struct sigaction act = ActionFor(how.handler, how.flags);
  SavedAction& saved = g_previous[g_previousCount++];
  saved.sig = rule.sig;
  sigaction(rule.sig, &act, &saved.action);
  if (rule.keepIgnored && saved.action.sa_handler == SIG_IGN) sigaction(rule.sig, &saved.action, nullptr);
}

}  // namespace

// Before newterm, so that ncurses sees handlers in place and adds none.
void InstallHandlers() {
  g_previousCount = 0;
  g_leaving = 0;
  for (const SignalRule& rule : kSignalTable) Catch(rule);
}

void RemoveHandlers() {
  alarm(0);  // the watchdog
  for (size_t i = 0; i < g_previousCount; ++i) sigaction(g_previous[i].sig, &g_previous[i].action, nullptr);
  g_previousCount = 0;
  if (g_urgentFd >= 0) close(g_urgentFd);
  g_urgentFd = -1;
}

void BeginLeaving() { g_leaving = 1; }

void HoldWatchdog() { alarm(0); }

QuitSignalsHeld::QuitSignalsHeld() {
  sigset_t quits;
  sigemptyset(&quits);
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGALRM}) sigaddset(&quits, sig);
  sigprocmask(SIG_BLOCK, &quits, &old_);
}

QuitSignalsHeld::~QuitSignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

namespace {

bool OutputReady() {
  pollfd p{kOutFd, POLLOUT, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) != 0;
}

}  // namespace

void QuitBy(int sig, const std::function<void()>& restore) {
  ArmWatchdog(sig);  // again: a save on the way out may have held it
  if (!OutputReady()) EndAtOnce(sig);
  restore();
  DieBy(sig);
}

bool OpenWakePipe() {
  int fds[2];
  if (pipe(fds) != 0) return false;
  for (int fd : fds) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  g_wakeRead = fds[0];
  g_wakeWrite = fds[1];
  return true;
}

void DrainWakePipe() {
  char buf[64];
  while (read(g_wakeRead, buf, sizeof buf) > 0) {}
}

int WakeFd() { return g_wakeRead; }

void SaveTtyModes(int firstFd, int secondFd) {
  for (int fd : {firstFd, secondFd}) {
    if (tcgetattr(fd, &g_savedModes) == 0) {
      g_modesFd = fd;
      return;
    }
  }
}

// By its name, else through /proc: the same terminal, a description of its own.
void OpenUrgentOutput(int ttyFd) {
  constexpr int kFlags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  char path[256];
  if (ttyname_r(ttyFd, path, sizeof path) == 0) g_urgentFd = open(path, kFlags);
  if (g_urgentFd < 0) {
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", ttyFd);
    g_urgentFd = open(path, kFlags);
  }
  if (g_urgentFd >= 0 && !isatty(g_urgentFd)) {
    close(g_urgentFd);
    g_urgentFd = -1;
  }
}

namespace {

// The parent of `pid` from /proc/<pid>/stat (the field after the state,
// which follows the name's closing parenthesis); 0 when unknown.
pid_t ParentOf(pid_t pid) {
  char path[64], text[1024];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  text[n] = '\0';
  const char* end = std::strrchr(text, ')');
  int parent = 0;
  char state = 0;
  if (end == nullptr || std::sscanf(end + 1, " %c %d", &state, &parent) != 2) return 0;
  return parent;
}

}  // namespace

// Up the parents that share the game's process group, to the first that does not.
bool StopCanBeUndone() {
  const pid_t group = getpgrp(), session = getsid(0);
  for (pid_t p = getppid(); p > 0; p = ParentOf(p)) {
    const pid_t theirs = getpgid(p);
    if (theirs < 0) return false;
    if (theirs != group) return getsid(p) == session;
  }
  return false;
}

void StopHere() {
  struct sigaction dfl {}, ours {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &ours);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

void SetResetText(const std::string& text) {
  g_resetLength = std::min(text.size(), sizeof g_resetText);
  std::memcpy(g_resetText, text.data(), g_resetLength);
}

}  // namespace zorp
