// The hot-key actions, the context-help windows and the quit prompt.
#pragma once

#include <array>

#include "console/screen.h"

namespace zorp {

// The six help window images H0-H5, 56 x 9 cells each, read at start-up.
constexpr int kHelpImageBytes = 1008;
extern std::array<CellBuffer, 6> HelpImages;

void BindGameHotKeys();  // F1..F10 to their actions, all left off
void HelpWindow(int n);
void QuitPrompt();
// The end of a confirmed quit: the screen cleared, the terminal given back, exit status 0.
[[noreturn]] void QuitNow();

}  // namespace zorp
