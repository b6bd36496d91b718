// The tty modes the game plays in, beside what curses sets: raw input, but
// with the terminal's signal keys working as in any program (Ctrl+C,
// Ctrl+\ and Ctrl+Z send SIGINT, SIGQUIT and SIGTSTP), and no flow control
// or extended keys (IXON, IEXTEN), so that Ctrl+S, Ctrl+Q, Ctrl+V and Ctrl+O
// reach the game as keys. Set flag by flag, whatever curses' raw() and
// cbreak() do in a given version.
//
// What was typed at the game and not read when it gives the terminal back
// (the tail of a mouse report still arriving, keys typed while the window
// was too small) belongs to no one: it is dropped, rather than reaching
// the shell.
#pragma once

namespace zorp {

// The modes of the terminal on `fd` made the game's, from what raw() left.
void SignalKeysOn(int fd);
// The input waiting on the terminal `fd` dropped; nothing for a non-terminal.
void DropUnreadInput(int fd);

}  // namespace zorp
