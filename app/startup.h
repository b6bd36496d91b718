// Start-up and the main loop.
#pragma once

namespace zorp {

// Whether the game has the mouse (--no-mouse leaves it to the terminal).
enum class MouseUse { kOff, kOn };

// Program-wide values, menus, hot keys, text mode, screen files; the
// start-up notice speaks of clicking only where the game has the mouse.
void StartUp(MouseUse mouse = MouseUse::kOn);
void MainLoopPass();     // one pass: notice or menu, set-up, game, end of game
[[noreturn]] void MainLoop();
// The Main Menu at (row, col) until a game has been set up.
void MainMenuStep(int row, int col);

// Two of the Main Menu's choices. LoadOldGame is true when a saved game
// was chosen: the pass plays it (app/loadmenu.cpp).
bool LoadOldGame();
void ShowOverview();

// Set at start-up, cleared once the start-up notice has been shown.
extern bool PromoPending;

}  // namespace zorp
