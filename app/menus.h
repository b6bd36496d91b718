// The game's three menus as tables of {label, action}: the Main Menu of the
// main loop, and the Modifications (F9) and Save/Quit (F10) menus of a game.
#pragma once

#include "kit/menu.h"

namespace zorp {

extern Menu MainMenu, ModificationsMenu, SaveQuitMenu;

// Fills the three tables afresh, none with a remembered choice (start-up).
void DefineMenus();

}  // namespace zorp
