// The real terminal (ncursesw): shows the console's shown page and reads the
// keyboard as key codes. The only file that includes curses is terminal.cpp.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace zorp {

class Terminal : public Display, public KeyInput {};

// Opens the user's terminal in raw mode on the alternate screen, with the
// handlers that give it back on every way out.
std::unique_ptr<Terminal> OpenTerminal();

}  // namespace zorp
