// Pull-down menus: a framed list over the current screen with a highlight
// bar moved by Up and Down, chosen with Enter, left with Esc. The record
// keeps the last choice, so a menu reopens on the item chosen last time,
// except its last item (usually the way out) or Esc, which reopen on item 1.
//
// The three menus of the game are defined here once, at start-up.
#include "kit/menu.h"

#include <algorithm>

#include "input/keyboard.h"
#include "platform/keys.h"
#include "console/screen.h"
#include "kit/draw.h"
#include "kit/layer.h"

namespace zorp {

GameMenu MainMenu, ModificationsMenu, SaveQuitMenu;
std::string MenuFooter;

namespace {

struct FrameSet {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};
// By frame style: 0 spaces, 1 single line, 2 double line.
constexpr FrameSet kFrames[] = {
    {' ', ' ', ' ', ' ', ' ', ' '},
    {kSingleTopLeft, kSingleTopRight, kSingleBottomLeft, kSingleBottomRight, kSingleVertical,
     kSingleHorizontal},
    {kDoubleTopLeft, kDoubleTopRight, kDoubleBottomLeft, kDoubleBottomRight, kDoubleVertical,
     kDoubleHorizontal},
};

const FrameSet& FrameOf(const MenuRecord& menu) {
  return kFrames[std::clamp<int>(menu.style, 0, 2)];
}

int ItemWidth(const std::vector<std::string>& items) {
  size_t m = 0;
  for (const std::string& item : items) m = std::max(m, item.size());
  return static_cast<int>(m);
}

std::string Padded(const std::string& text, int width) {
  return text + std::string(std::max(0, width - static_cast<int>(text.size())), ' ');
}

void DrawBorderRow(const MenuRecord& menu, int row, int m, bool top) {
  const FrameSet& f = FrameOf(menu);
  SetColours(menu.frameFg, menu.frameBg);
  PrintAt(row, menu.left,
          Glyphs(top ? f.topLeft : f.bottomLeft) + Glyphs(f.horizontal, m + 2) +
              Glyphs(top ? f.topRight : f.bottomRight));
}

void DrawItemRow(const MenuRecord& menu, const std::string& item, int row, int m) {
  const FrameSet& f = FrameOf(menu);
  SetColours(menu.frameFg, menu.frameBg);
  PrintAt(row, menu.left, Glyphs(f.vertical));
  SetColours(menu.itemFg, menu.itemBg);
  Print(" " + Padded(item, m) + " ");
  SetColours(menu.frameFg, menu.frameBg);
  Print(Glyphs(f.vertical));
}

// A title or footer centred over the frame's border row.
void DrawLabel(std::string label, int row, int left, int right, int fg, int bg) {
  if (label.empty()) return;
  label = BorderLabel(label);
  SetColours(fg, bg);
  PrintAt(row, (left + right + 1 - static_cast<int>(label.size())) / 2, label);
}

void DrawMenu(const MenuRecord& menu, const std::vector<std::string>& items,
              const std::string& title, const std::string& footer) {
  const int m = ItemWidth(items);
  const int n = static_cast<int>(items.size());
  const int right = menu.left + m + 3;
  DrawBorderRow(menu, menu.top, m, true);
  for (int i = 1; i <= n; ++i) DrawItemRow(menu, items[i - 1], menu.top + i, m);
  DrawBorderRow(menu, menu.top + n + 1, m, false);
  DrawLabel(title, menu.top, menu.left, right, menu.titleFg, menu.titleBg);
  DrawLabel(footer, menu.top + n + 1, menu.left, right, menu.footFg, menu.footBg);
}

// The text cells of item i, in the highlight or the item colours.
void PaintItem(const MenuRecord& menu, const std::vector<std::string>& items, int i,
               bool highlighted) {
  if (highlighted)
    SetColours(menu.highFg, menu.highBg);
  else
    SetColours(menu.itemFg, menu.itemBg);
  PrintAt(menu.top + i, menu.left + 2, Padded(items[i - 1], ItemWidth(items)));
}

// Moves the highlight until Enter (the item) or Esc (-1).
int RunMenu(const MenuRecord& menu, const std::vector<std::string>& items) {
  const int n = static_cast<int>(items.size());
  int current = (menu.choice > 0 && menu.choice < n) ? menu.choice : 1;
  PaintItem(menu, items, current, true);
  for (;;) {
    int next = current;
    switch (WaitKey()) {
      case kUp: next = std::max(1, current - 1); break;
      case kDown: next = std::min(n, current + 1); break;
      case kEnter: return current;
      case kEsc: return -1;
      default: break;  // letters do not select
    }
    if (next != current) {
      PaintItem(menu, items, current, false);
      PaintItem(menu, items, next, true);
      current = next;
    }
  }
}

void Define(GameMenu& menu, std::vector<std::string> items, std::string title) {
  menu.record = MenuRecord{};  // style 2, the game's colours, choice 0
  menu.items = std::move(items);
  menu.title = std::move(title);
}

}  // namespace

void PullDownMenu(MenuRecord& menu, const std::vector<std::string>& items, std::string title,
                  std::string footer, int row, int col) {
  menu.top = static_cast<int16_t>(row);
  menu.left = static_cast<int16_t>(col);
  if (items.empty()) {  // nothing to choose: as if left with Esc
    menu.choice = -1;
    return;
  }
  GameScreen(1);
  DrawMenu(menu, items, title, footer);
  GameScreen(2);
  // The first read takes a key that was pressed before the menu showed.
  menu.choice = static_cast<int16_t>(RunMenu(menu, items));
  GameScreen(3);
}

void DefineMenus() {
  Define(MainMenu, {" Play a new game", " Load an old game", " Game Overview", " Drop back and punt! "},
         " ZORP! Main Menu");
  Define(ModificationsMenu, {" Rename a player", " Delete a player", " Change the winning score "},
         " ZORP! Modifications");
  Define(SaveQuitMenu, {" Save game and quit", " Quit without saving"}, " ZORP! Save/Quit");
  // space, up, down, space, left pointer, a line and its corner: the keys' legend
  MenuFooter = std::string(" ") + Glyphs(kGlyphUpArrow) + Glyphs(kGlyphDownArrow) + " " +
               Glyphs(kGlyphLeftPointer) + Glyphs(kSingleHorizontal) + Glyphs(kSingleBottomRight) +
               " <ESC> ";
}

}  // namespace zorp
