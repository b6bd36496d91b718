// The page layers of the windows. Every pop-up window is drawn between
// GameScreen(1) and (2) on a fresh page that starts as a copy of the
// visible one, and removed by GameScreen(3), which shows the untouched page
// below again. The layer depth is the console's own written and shown page.
#pragma once

namespace zorp {

// 1 open a layer, 2 show it, 3 close it; anything else re-applies the pages.
void GameScreen(int action);

}  // namespace zorp
