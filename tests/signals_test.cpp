// The terminal's signal handling in a child process of its own, where a
// terminal is not needed: a quit signal ends the game even when nothing
// serves it or the restore sticks, and one while the terminal is being
// given back ends the game at once.
#include "terminal/signals.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace zorp {
namespace {

// Runs `body` in a child; its wait status, or -1 when it has not ended
// within `seconds` (it is killed then).
int InChild(const std::function<void()>& body, double seconds = 10) {
  pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

bool EndedBy(int status, int sig) { return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == sig; }

// The key reader never comes to serve the signal (held in a write to a
// terminal that stopped reading), or the usual restore never returns (the
// terminal seen writable at first): the quit signal ends the game all the
// same, by the watchdog it set off.
TEST(QuitSignals, OneThatIsNeverServedOrWhoseRestoreSticksStillEndsTheGame) {
  int unserved = InChild([] {
    InstallHandlers();
    raise(SIGTERM);
    for (;;) pause();
  });
  EXPECT_TRUE(EndedBy(unserved, SIGTERM)) << unserved;
  int stuck = InChild([] {
    int null = open("/dev/null", O_WRONLY);  // output always ready: the usual restore is tried
    dup2(null, STDOUT_FILENO);
    InstallHandlers();
    raise(SIGHUP);
    QuitBy(g_quitSignal, [] {
      for (;;) pause();
    });
  });
  EXPECT_TRUE(EndedBy(stuck, SIGHUP)) << stuck;
}

// Once the terminal is being given back, a quit signal needs no second.
TEST(QuitSignals, OneWhileLeavingEndsAtOnce) {
  int status = InChild([] {
    InstallHandlers();
    BeginLeaving();
    raise(SIGINT);
  });
  EXPECT_TRUE(EndedBy(status, SIGINT)) << status;
  int before = InChild([] {
    InstallHandlers();
    raise(SIGINT);  // only noted: the key reader would serve it
  });
  EXPECT_TRUE(before != -1 && WIFEXITED(before) && WEXITSTATUS(before) == 0) << before;
}

}  // namespace
}  // namespace zorp
