// Frames gathered in a memory file and written whole (see frameout.h).
//
// The switch is dup3 onto curses' descriptor: curses keeps writing to the
// same descriptor number and never learns where its bytes went. Nothing
// else touches that descriptor during a frame; the terminal's modes and
// size are never asked of it then (the caller does not gather the first
// update after curses was left, which sets the modes again).
#include "terminal/frameout.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace zorp {

namespace {

constexpr double kPatience = 5.0;  // seconds a terminal may refuse bytes before a frame is given up

int DupOf(int fd) { return fcntl(fd, F_DUPFD_CLOEXEC, 3); }

// A memory file counts against the file-size limit like any other: under a
// small limit (`ulimit -f`) a frame could not be gathered, so curses then
// writes to the terminal as it goes. A frame is a few kilobytes at most.
constexpr rlim_t kRoomForFrames = 1 << 20;
bool FramesFitTheSizeLimit() {
  rlimit limit{};
  return getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
         limit.rlim_cur >= kRoomForFrames;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes, double patience) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {  // a descriptor someone made non-blocking
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, static_cast<int>(std::lround(patience * 1000))) <= 0) return false;
    } else {
      return false;
    }
  }
  return true;
}

bool FrameOutput::Open(int terminalFd) {
  terminal_ = DupOf(terminalFd);
  curses_ = DupOf(terminalFd);
  if (terminal_ < 0 || curses_ < 0 || !(stream_ = fdopen(curses_, "w"))) {
    Close();
    return false;
  }
  memory_ = FramesFitTheSizeLimit() ? memfd_create("zorp-frame", MFD_CLOEXEC) : -1;
  return true;
}

void FrameOutput::Begin() {
  if (memory_ < 0 || gathering_) return;
  gathering_ = dup3(memory_, curses_, O_CLOEXEC) >= 0;
}

bool FrameOutput::End(std::string_view before, std::string_view after) {
  if (!gathering_) return true;
  gathering_ = false;
  dup3(terminal_, curses_, O_CLOEXEC);
  off_t size = lseek(memory_, 0, SEEK_CUR);
  if (size <= 0) return true;
  frame_.assign(before);
  size_t start = frame_.size();
  frame_.resize(start + static_cast<size_t>(size));
  ssize_t got = pread(memory_, frame_.data() + start, static_cast<size_t>(size), 0);
  frame_.resize(start + static_cast<size_t>(std::max<ssize_t>(got, 0)));
  frame_.append(after);
  if (ftruncate(memory_, 0) != 0 || lseek(memory_, 0, SEEK_SET) != 0) {
    close(memory_);  // cannot start the next frame empty: write as curses goes from now on
    memory_ = -1;
  }
  return WriteAll(terminal_, frame_, kPatience);
}

void FrameOutput::Send(std::string_view bytes) {
  if (curses_ >= 0) WriteAll(curses_, bytes, kPatience);
}

void FrameOutput::Close() {
  if (gathering_) End({}, {});
  if (stream_) fclose(stream_);  // closes curses_
  else if (curses_ >= 0) close(curses_);
  for (int fd : {terminal_, memory_})
    if (fd >= 0) close(fd);
  stream_ = nullptr;
  terminal_ = curses_ = memory_ = -1;
}

}  // namespace zorp
