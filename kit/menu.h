// Pull-down menus and the game's three menu records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

struct MenuRecord {
  int16_t style = 2;  // 0 spaces, 1 single line, 2 double line
  int16_t top = 0, left = 0;
  int16_t frameFg = 15, frameBg = 3;
  int16_t itemFg = 15, itemBg = 3;
  int16_t highFg = 14, highBg = 4;
  int16_t titleFg = 14, titleBg = 3;
  int16_t footFg = 14, footBg = 3;
  int16_t choice = 0;  // last choice on entry; the item chosen, or -1 after Esc
};

void PullDownMenu(MenuRecord& menu, const std::vector<std::string>& items, std::string title,
                  std::string footer, int row, int col);

// The three menus, filled once at start-up by DefineMenus.
struct GameMenu {
  MenuRecord record;
  std::vector<std::string> items;
  std::string title;
};
extern GameMenu MainMenu, ModificationsMenu, SaveQuitMenu;
extern std::string MenuFooter;
void DefineMenus();

}  // namespace zorp
