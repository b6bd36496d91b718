// The terminal's signal handlers and the wake-up pipe they write to.
#include "terminal/signals.h"

#include <errno.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace zorp {

volatile sig_atomic_t g_live = 0;
volatile sig_atomic_t g_quitSignal = 0;
volatile sig_atomic_t g_stopAsked = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_resized = 0;

namespace {

constexpr int kOutFd = STDOUT_FILENO;

int g_wakeRead = -1, g_wakeWrite = -1;
termios g_savedModes;
int g_modesFd = -1;  // where the user's tty modes were read from, -1 if none
char g_resetText[512];  // leave the alternate screen, show the cursor, plain colours
size_t g_resetLength = 0;

constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
struct SavedAction {
  int sig;
  struct sigaction action;
};
std::array<SavedAction, 11> g_previous;
size_t g_previousCount = 0;

void Wake() {
  int saved = errno;
  char c = 1;
  if (write(g_wakeWrite, &c, 1) < 0) {}  // a full pipe already wakes the reader
  errno = saved;
}

// The terminal as the user had it, using only write(2) and tcsetattr(3).
void EmergencyRestore() {
  if (!g_live) return;
  g_live = 0;
  size_t done = 0;
  while (done < g_resetLength) {
    ssize_t n = write(kOutFd, g_resetText + done, g_resetLength - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (g_modesFd >= 0) tcsetattr(g_modesFd, TCSAFLUSH, &g_savedModes);
}

}  // namespace

[[noreturn]] void DieBy(int sig) {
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

namespace {

// A second request to quit before the first was served means the program
// is not reaching its key reads: leave at once.
void OnQuit(int sig) {
  if (g_quitSignal != 0) {
    EmergencyRestore();
    DieBy(sig);
  }
  g_quitSignal = sig;
  Wake();
}

// Installed with SA_RESETHAND: the raise is delivered with the default
// action as soon as the handler returns, so the core dump still happens.
void OnFatal(int sig) {
  EmergencyRestore();
  raise(sig);
}

void OnOther(int sig) {
  if (sig == SIGTSTP) g_stopAsked = 1;
  if (sig == SIGCONT) g_continued = 1;
  if (sig == SIGWINCH) g_resized = 1;
  Wake();
}

// `keepIgnored`: a signal the game was started with ignored (nohup, a
// background job of a shell) stays ignored.
void Catch(int sig, void (*handler)(int), int flags, bool keepIgnored = false) {
  struct sigaction act {};
  act.sa_handler = handler;
  sigemptyset(&act.sa_mask);
  act.sa_flags = flags;
  SavedAction& saved = g_previous[g_previousCount++];
  saved.sig = sig;
  sigaction(sig, &act, &saved.action);
  if (keepIgnored && saved.action.sa_handler == SIG_IGN) sigaction(sig, &saved.action, nullptr);
}

}  // namespace

// Before newterm, so that ncurses sees handlers in place and adds none.
void InstallHandlers() {
  g_previousCount = 0;
  for (int sig : kQuitSignals) Catch(sig, OnQuit, SA_RESTART, true);
  for (int sig : kFatalSignals) Catch(sig, OnFatal, SA_RESETHAND);
  Catch(SIGTSTP, OnOther, SA_RESTART, true);
  Catch(SIGCONT, OnOther, SA_RESTART);
  Catch(SIGWINCH, OnOther, SA_RESTART);
}

void RemoveHandlers() {
  for (size_t i = 0; i < g_previousCount; ++i)
    sigaction(g_previous[i].sig, &g_previous[i].action, nullptr);
  g_previousCount = 0;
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

void SetResetText(const std::string& text) {
  g_resetLength = std::min(text.size(), sizeof g_resetText);
  std::memcpy(g_resetText, text.data(), g_resetLength);
}

}  // namespace zorp
