// The terminal's signal handling in a child process of its own, where a
// terminal is not needed: a restore that sticks does not hold a quit
// signal's ending, and a quit signal while the terminal is being given
// back ends the game at once.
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

// The usual restore never returns (a terminal that stopped reading, seen
// writable at first): the quit signal ends the game all the same.
TEST(QuitSignals, ARestoreThatSticksStillEndsByTheSignal) {
  int status = InChild([] {
    int null = open("/dev/null", O_WRONLY);  // output always ready: the usual restore is tried
    dup2(null, STDOUT_FILENO);
    InstallHandlers();
    QuitBy(SIGTERM, [] {
      for (;;) pause();
    });
  });
  EXPECT_TRUE(EndedBy(status, SIGTERM)) << status;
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
