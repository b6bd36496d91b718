// The standard descriptors: occupied when closed, then checked.
#include "terminal/descriptors.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorp {

namespace {

// Only EBADF means closed; any other fcntl failure still counts as open.
bool IsOpen(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

// Lowest first, so each open lands on the number it fills.
void Occupy(int fd) {
  // open takes the lowest free number, normally fd itself; if it lands elsewhere, the descriptor
  // is duplicated onto fd and the spare closed.
  int got = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (got >= 0 && got != fd) {
    dup2(got, fd);
    close(got);
  }
}

bool CanCarryKeys(int fd) {
  struct stat st {};
  if (isatty(fd)) return true;
  // Pipes, sockets and regular files pass; a character device that is no terminal, such as
  // /dev/null, fails here.
  return fstat(fd, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISREG(st.st_mode));
}

}  // namespace

std::string CheckStandardDescriptors() {
  // Recorded before Occupy runs, because afterwards a closed descriptor holds /dev/null and would
  // look open.
  bool closed[3];
  for (int fd = 0; fd < 3; ++fd) closed[fd] = !IsOpen(fd);
  for (int fd = 0; fd < 3; ++fd)
    if (closed[fd]) Occupy(fd);
  if (closed[STDOUT_FILENO]) return "zorp: standard output is closed; the game needs a terminal to draw on";
  if (!isatty(STDOUT_FILENO)) return "zorp: standard output is not a terminal; the game needs one to draw on";
  if (closed[STDIN_FILENO]) return "zorp: standard input is closed; the game needs a terminal to read keys from";
  if (!CanCarryKeys(STDIN_FILENO))
    return "zorp: standard input is not a terminal; the game needs one to read keys from";
  return "";
}

}  // namespace zorp
