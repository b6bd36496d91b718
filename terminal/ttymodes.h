// The tty modes the game plays in, beside what curses sets: raw input, but
// with the terminal's signal keys working as in any program (Ctrl+C,
// Ctrl+\ and Ctrl+Z send SIGINT, SIGQUIT and SIGTSTP), and no flow control
// or extended keys (IXON, IEXTEN), so that Ctrl+S, Ctrl+Q, Ctrl+V and Ctrl+O
// reach the game as keys. Set flag by flag, whatever curses' raw() and
// cbreak() do in a given version.
#pragma once

namespace zorp {

// The modes of the terminal on `fd` made the game's, from what raw() left.
void SignalKeysOn(int fd);

}  // namespace zorp
