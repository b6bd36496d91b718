// ZORP: the command line first (--help and --version end the program before
// anything is touched), the terminal (no terminal or an unusable TERM ends
// it with its message, before anything is made), the place of the screen
// files (the installed program keeps them in the data folder, which it
// makes, ZORP_SCREENS_IN_DATA_FOLDER; the one built in the source tree in
// the current directory), then the rest of the real platform (clock, sound
// device), start-up and the main loop, which end only through ExitProgram.
// An exception that escapes still gives the user's terminal back before the
// program ends.
#include <cstdio>
#include <exception>

#include "app/args.h"
#include "app/startup.h"
#include "app/unpack.h"
#include "sound/audio.h"
#include "platform/clock.h"
#include "terminal/terminal.h"

int main(int argc, char** argv) {
  using namespace zorp;
  if (std::optional<int> status = HandleCommandLine(argc, argv)) return *status;
  const bool mouse = MouseWanted(argc, argv);
  std::unique_ptr<Terminal> terminal = OpenTerminal(mouse);
#ifdef ZORP_SCREENS_IN_DATA_FOLDER
  KeepScreenFilesInDataFolder();
#endif
  SystemClock clock;
  std::unique_ptr<AudioOut> audio = OpenAudio();
  InstallPlatform({terminal.get(), terminal.get(), &clock, audio.get()});
  try {
    StartUp(mouse ? MouseUse::kOn : MouseUse::kOff);
    MainLoop();
  } catch (const std::exception& e) {
    terminal->Restore();
    std::fprintf(stderr, "zorp: %s\n", e.what());
  } catch (...) {
    terminal->Restore();
    std::fprintf(stderr, "zorp: unexpected failure\n");
  }
  return 1;
}
