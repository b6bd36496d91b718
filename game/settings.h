// The program's own settings, apart from any game: the sound switch (F6
// turns it, start-up switches it on) and the number of the context help
// that F1 shows for the moment the game waits in. No game value holds them
// and no save file keeps them.
#pragma once

#include <cstdint>

namespace zorp {

struct Settings {
  bool sound = false;
  int16_t helpNumber = 0;  // context-help number 0..5
};

// The settings of the program running.
Settings& ProgramSettings();

}  // namespace zorp
