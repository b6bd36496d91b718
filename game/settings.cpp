// The program's settings, one for the program running.
#include "game/settings.h"

namespace zorp {

Settings& ProgramSettings() {
  static Settings settings;
  return settings;
}

}  // namespace zorp
