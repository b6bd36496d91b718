// The game's tty modes (see ttymodes.h).
#include "terminal/ttymodes.h"

#include <termios.h>
#include <unistd.h>

namespace zorp {

// The current modes are read and changed flag by flag, so the others stay as found; where they
// cannot be read, nothing is set.
void SignalKeysOn(int fd) {
  termios modes{};
  if (tcgetattr(fd, &modes) != 0) return;
  modes.c_lflag |= ISIG;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | IEXTEN | ECHO);
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  tcsetattr(fd, TCSANOW, &modes);
}

void DropUnreadInput(int fd) {
  if (isatty(fd)) tcflush(fd, TCIFLUSH);
}

}  // namespace zorp
