// Waiting for key bytes (see keyreader.h). End of input or a failed read
// ends the game: nothing more can be typed (a kept game is saved first).
#include "terminal/keyreader.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/clock.h"
#include "platform/platform.h"
#include "terminal/signals.h"

namespace zorp {

namespace {
constexpr int kInFd = STDIN_FILENO;
constexpr size_t kReadChunk = 64;  // bytes taken from the terminal per read
}  // namespace

bool KeyReader::Wait(double until, bool takeInput) {
  pollfd fds[2] = {{kInFd, static_cast<short>(takeInput ? POLLIN : 0), 0}, {WakeFd(), POLLIN, 0}};
  timespec limit{}, *timeout = nullptr;
  if (std::isfinite(until)) {
    double left = std::max(0.0, until - MonotonicNow());
    limit.tv_sec = static_cast<time_t>(left);
    limit.tv_nsec = static_cast<long>((left - static_cast<double>(limit.tv_sec)) * 1e9);
    timeout = &limit;
  }
  int n = ppoll(fds, 2, timeout, nullptr);
  if (n < 0 && errno != EINTR) LeaveProgram(1, "zorp: cannot wait for the terminal");
  if (n <= 0) return n < 0;
  if (fds[1].revents) DrainWakePipe();
  if (fds[0].revents & POLLNVAL) LeaveProgram(1, "zorp: the terminal is gone");
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadInput();
  return true;
}

void KeyReader::TakeWaitingDroppingClicks() {
  pollfd in{kInFd, POLLIN, 0};
  while (decoder_.queued() + kReadChunk <= KeyDecoder::kMaxQueued && poll(&in, 1, 0) == 1 &&
         (in.revents & POLLIN) != 0)
    ReadInput();
  decoder_.DropClicks();
}

void KeyReader::ReadInput() {
  char buf[kReadChunk];
  ssize_t n = read(kInFd, buf, sizeof buf);
  if (n > 0) {
    decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), MonotonicNow());
  } else if (n == 0) {
    LeaveProgram(1, "zorp: the input ended, so the game cannot go on");
  } else if (errno != EINTR && errno != EAGAIN) {
    LeaveProgram(1, "zorp: the terminal is gone");
  }
}

}  // namespace zorp
