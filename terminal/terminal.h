// The real terminal (ncursesw): shows the console's shown page and reads the
// keyboard as key codes and the mouse as clicks. The only file that includes curses is terminal.cpp.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace zorp {

class Terminal : public Display, public KeyInput {};

// Opens the user's terminal in raw mode on the alternate screen, with the
// handlers that give it back on every way out; with `mouse` false the
// mouse is left to the terminal (for selecting text).
std::unique_ptr<Terminal> OpenTerminal(bool mouse = true);

}  // namespace zorp
