// Pull-down menus: a table of {label, action}, drawn as a framed list over
// the current screen with a highlight bar moved by Up and Down, chosen with
// Enter, left with Esc; with the mouse, a click on an item chooses it, the
// wheel moves the bar, and a click beside the menu is Esc. The menu keeps its last choice, so it reopens on the
// item chosen last time, except its last item (usually the way out) or Esc,
// which reopen on item 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/colour.h"
#include "kit/draw.h"

namespace zorp {

// How a menu looks: the game's menus are all white on cyan in a double
// frame, the highlight yellow on red, title and footer yellow.
struct MenuLook {
  FrameStyle style = FrameStyle::kDouble;
  Colours frame{kWhite, kCyan};
  Colours item{kWhite, kCyan};
  Colours highlight{kYellow, kRed};
  Colours title{kYellow, kCyan};
  Colours footer{kYellow, kCyan};
};

// What a menu does once a choice's action has run: come up again, or end.
enum class AfterChoice { kMenuAgain, kMenuDone };
using MenuAction = std::function<AfterChoice()>;

struct MenuItem {
  std::string label;
  MenuAction action;
};

// The keys' legend under every menu of the game: up, down, a return arrow
// and <ESC>.
std::string MenuKeysLegend();

struct Menu {
  std::string title;
  std::vector<MenuItem> items;
  MenuAction onEsc{};  // what Esc does; none: the menu ends
  // What Delete does on an item (1..n), run once the menu is removed; none:
  // Delete is no key of the menu.
  std::function<AfterChoice(int item)> onDelete{};
  std::string footer = MenuKeysLegend();
  MenuLook look{};
  int choice = 0;  // the item chosen last (1..n), -1 after Esc, 0 before any
  bool deleting = false;  // the last choice was made with Delete
};

// Shows the menu with its top-left corner at (row, col) until Enter or Esc,
// removes it and records the choice: the item (1..n) or -1 for Esc. A menu
// without items is as if left with Esc at once. Runs no action. With an
// onDelete action, Delete chooses the item too (and sets `deleting`).
int PullDownMenu(Menu& menu, int row, int col);

// The menu, then the chosen item's action (or Esc's), again until an
// action says the menu is done.
void RunMenu(Menu& menu, int row, int col);

}  // namespace zorp
