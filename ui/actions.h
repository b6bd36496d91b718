// The hot-key actions, the context-help windows and the quit prompt.
#pragma once

namespace zorp {

void BindGameHotKeys();  // F1..F10 to their actions, all left off
void HotKeyAction(int n);
void HelpWindow(int n);
void QuitPrompt();

}  // namespace zorp
