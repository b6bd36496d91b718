// Where a click lands. Each window registers the places a click can hit
// as it draws them (a ClickArea lives as long as the window), on the page
// it draws on; a click is read against the page shown when the game reads
// it, so the areas of a page under a window count only once the window is
// gone. Where no area is hit, a key's name written on the page (<T>,
// <ESC>, <^Q>, ^Q ...) acts as that key: the names are read off the page
// shown, not kept in a second list.
//
// Only a left press on the page hits anything; the rest (the other
// buttons, releases, drags, a place with nothing on it) hits nothing.
#pragma once

#include <vector>

#include "console/rect.h"
#include "platform/platform.h"

namespace zorp {

// What a click hit: a key it acts as, or a place of the window that reads
// its own clicks (WaitInput), named by that window's tag.
struct ClickTarget {
  int key = 0;
  int tag = 0;
  bool hit() const { return key != 0 || tag != 0; }
};

class ClickArea {
 public:
  // A left press inside `rect` of the page being drawn acts as `key`, or,
  // with a tag, comes back to the window as that place.
  static ClickArea ActingAs(const Rect& rect, int key) { return ClickArea(rect, {key, 0}); }
  static ClickArea Place(const Rect& rect, int tag) { return ClickArea(rect, {0, tag}); }
  // Inside `rect` only the key names written there count (a window's frame
  // over an area that takes every other click).
  static ClickArea NamesOnly(const Rect& rect) { return ClickArea(rect, {}, true); }
  ~ClickArea();
  ClickArea(ClickArea&& other) noexcept;
  ClickArea(const ClickArea&) = delete;
  ClickArea& operator=(const ClickArea&) = delete;
  ClickArea& operator=(ClickArea&&) = delete;

 private:
  ClickArea(const Rect& rect, ClickTarget target, bool namesOnly = false);
  int id_;
};

// What a click hits on the shown page: the newest area first, then a key's
// name under it; nothing for a click that is not a left press.
ClickTarget TargetOf(const Click& click);

// The key named by the `<...>` or `^X` name under (row, col) of the shown
// page, 0 where there is none.
int KeyNamedAt(int row, int col);

// Whether the click is on the game's 80 x 25 page.
bool OnPage(const Click& click);

}  // namespace zorp
