// The installed platform and the program's single way out.
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace zorp {

namespace {
// Holds the process-wide state that Sys() and the exits share: LeaveProgram and LeaveBySignal hand
// the exit to the keeper if one is set, otherwise to ExitProgram, where an installed handler goes
// before the terminal is touched.
Platform g_platform;
ExitHandler g_exit = nullptr;
GameKeeper g_keeper = nullptr;
}  // namespace

void InstallPlatform(const Platform& platform) { g_platform = platform; }
Platform& Sys() { return g_platform; }
void SetExitHandler(ExitHandler handler) { g_exit = handler; }
bool ExitHandlerInstalled() { return g_exit != nullptr; }

void ExitProgram(int status, const std::string& message) {
  if (g_exit) g_exit(status);  // a test handler throws and never returns
  // Restored before the message prints, so that the text lands on the user's own screen.
  if (g_platform.display) g_platform.display->Restore();
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  std::exit(status);
}

KeepingGame::KeepingGame(GameKeeper keeper) : was_(g_keeper) { g_keeper = keeper; }
KeepingGame::~KeepingGame() { g_keeper = was_; }
bool KeepingGame::active() { return g_keeper != nullptr; }

void LeaveProgram(int status, const std::string& message) {
  if (g_keeper) g_keeper(GameLeaving{0, status, message});
  ExitProgram(status, message);
}

void LeaveBySignal(int sig) {
  // A signal's status follows the shell convention: 15 (SIGTERM) gives 143.
  if (g_keeper) g_keeper(GameLeaving{sig, 128 + sig, ""});
  ExitProgram(128 + sig);
}

}  // namespace zorp
