// Pull-down menus. A menu is as wide as its longest label plus a space
// either side inside the frame; title and footer are centred over its top
// and bottom border. The cursor is hidden while the menu is up; afterwards
// the print position and the cursor are as they were, so a line input
// under the menu goes on as before. The first read takes a key pressed
// before the menu showed, so a quick typist is never slowed down.
#include "kit/menu.h"

#include <algorithm>

#include "console/screen.h"
#include "input/clickmap.h"
#include "input/keyboard.h"
#include "kit/layer.h"
#include "platform/keys.h"

namespace zorp {

namespace {

int LabelWidth(const Menu& menu) {
  size_t m = 0;
  for (const MenuItem& item : menu.items) m = std::max(m, item.label.size());
  return static_cast<int>(m);
}

std::string Padded(const std::string& text, int width) {
  return text + std::string(std::max(0, width - static_cast<int>(text.size())), ' ');
}

Rect FrameOf(const Menu& menu, int row, int col) {
  const int n = static_cast<int>(menu.items.size());
  return {row, col, row + n + 1, col + LabelWidth(menu) + 3};
}

// The column of a title or footer centred over the frame's border row.
int LabelColumn(const std::string& label, const Rect& frame) {
  return (frame.left + frame.right + 1 - static_cast<int>(label.size())) / 2;
}

void DrawLabel(const std::string& text, int row, const Rect& frame, Colours colours) {
  if (text.empty()) return;
  const std::string label = BorderLabel(text);
  SetColours(colours);
  PrintAt(row, LabelColumn(label, frame), label);
}

void AddLabelKeys(ClickAreas& areas, const std::string& text, int row, const Rect& frame) {
  if (text.empty()) return;
  const std::string label = BorderLabel(text);
  AddKeyNames(areas, row, LabelColumn(label, frame), label);
}

void DrawMenu(const Menu& menu, const Rect& frame) {
  const MenuLook& look = menu.look;
  Locate(kUnchanged, kUnchanged, 0);
  SetColours(look.frame);
  DrawFrame(frame, look.style);
  SetColours(look.item);
  for (size_t i = 0; i < menu.items.size(); ++i)
    PrintAt(frame.top + 1 + static_cast<int>(i), frame.left + 1,
            " " + Padded(menu.items[i].label, LabelWidth(menu)) + " ");
  DrawLabel(menu.title, frame.top, frame, look.title);
  DrawLabel(menu.footer, frame.bottom, frame, look.footer);
}

// The text cells of item i, in the highlight or the item colours.
void PaintItem(const Menu& menu, const Rect& frame, int i, bool highlighted) {
  SetColours(highlighted ? menu.look.highlight : menu.look.item);
  PrintAt(frame.top + i, frame.left + 2, Padded(menu.items[i - 1].label, LabelWidth(menu)));
}

// Where the menu's clicks land: each item's row is a place of its own (the
// item's number), the frame counts only for the key names on it (<ESC>),
// and the rest of the page acts as Esc.
ClickAreas MenuAreas(const Menu& menu, const Rect& frame) {
  ClickAreas areas = EscBeside(frame);
  AddLabelKeys(areas, menu.title, frame.top, frame);
  AddLabelKeys(areas, menu.footer, frame.bottom, frame);
  for (int i = 1; i <= static_cast<int>(menu.items.size()); ++i)
    areas.push_back(ClickArea::Place({frame.top + i, frame.left + 1, frame.top + i, frame.right - 1}, i));
  return areas;
}

// A click as the keys that do the same: the wheel moves the bar; the
// chosen item (as a tag) comes back through `item`.
int KeyOfClick(const Click& click, int* item) {
  if (click.button == Button::kWheelUp) return kUp;
  if (click.button == Button::kWheelDown) return kDown;
  const ClickTarget target = TargetOf(click);
  *item = target.tag;
  return target.key;
}

// Moves the highlight until Enter or Delete (the item) or Esc (-1).
int Choose(Menu& menu, const Rect& frame) {
  const int n = static_cast<int>(menu.items.size());
  int current = (menu.choice > 0 && menu.choice < n) ? menu.choice : 1;
  PaintItem(menu, frame, current, true);
  const ClickAreas areas = MenuAreas(menu, frame);
  for (;;) {
    int next = current, clicked = 0;
    const InputEvent input = WaitInput();
    const int key = input.click ? KeyOfClick(*input.click, &clicked) : input.key;
    if (clicked > 0) {  // the bar goes there, and the item is chosen
      PaintItem(menu, frame, current, false);
      PaintItem(menu, frame, clicked, true);
      return clicked;
    }
    switch (key) {
      case kUp: next = std::max(1, current - 1); break;
      case kDown: next = std::min(n, current + 1); break;
      case kEnter: return current;
      case kDelete:
        if (!menu.onDelete) break;
        menu.deleting = true;
        return current;
      case kEsc: return -1;
      default: break;  // letters do not select
    }
    if (next != current) {
      PaintItem(menu, frame, current, false);
      PaintItem(menu, frame, next, true);
      current = next;
    }
  }
}

}  // namespace

std::string MenuKeysLegend() {
  // space, up, down, space, left pointer, a line and its corner
  return std::string(" ") + Glyphs(kGlyphUpArrow) + Glyphs(kGlyphDownArrow) + " " +
         Glyphs(kGlyphLeftPointer) + Glyphs(kSingleHorizontal) + Glyphs(kSingleBottomRight) +
         " <ESC> ";
}

int PullDownMenu(Menu& menu, int row, int col) {
  menu.deleting = false;
  if (menu.items.empty()) return menu.choice = -1;  // nothing to choose: as if left with Esc
  const Rect frame = FrameOf(menu, row, col);
  const PrintPosition position;
  {
    Layer layer;
    DrawMenu(menu, frame);
    layer.Show();
    menu.choice = Choose(menu, frame);
  }
  position.Restore();
  return menu.choice;
}

void RunMenu(Menu& menu, int row, int col) {
  for (;;) {
    const int choice = PullDownMenu(menu, row, col);
    if (menu.deleting) {
      if (menu.onDelete(choice) == AfterChoice::kMenuDone) return;
      continue;
    }
    const MenuAction& action = choice > 0 ? menu.items[choice - 1].action : menu.onEsc;
    if (!action || action() == AfterChoice::kMenuDone) return;
  }
}

}  // namespace zorp
