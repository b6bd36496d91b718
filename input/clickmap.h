// Where a click lands. Each window registers the places a click can hit
// as it draws them (a ClickArea lives as long as the window), on the page
// it draws on; a click is read against the page shown when the game reads
// it, so the areas of a page under a window count only once the window is
// gone. A key's name in a text the game draws (<T>, <ESC>, <^Q>, ^Q, F1
// ...) is registered with that text as an area acting as that key; what
// else stands on the page (a player's name, say) is never a key.
//
// Only a left press on the page hits anything; the rest (the other
// buttons, releases, drags, a place with nothing on it) hits nothing.
#pragma once

#include <string_view>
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
  // Inside `rect` a click hits nothing but the areas registered after it
  // (a window over an area that takes every other click).
  static ClickArea Covering(const Rect& rect) { return ClickArea(rect, {}); }
  ~ClickArea();
  ClickArea(ClickArea&& other) noexcept;
  ClickArea(const ClickArea&) = delete;
  ClickArea& operator=(const ClickArea&) = delete;
  ClickArea& operator=(ClickArea&&) = delete;

 private:
  ClickArea(const Rect& rect, ClickTarget target);
  int id_;
};

using ClickAreas = std::vector<ClickArea>;

// One key's name in a text: where it starts (0-based), how many cells a
// click on it may hit (the token and the rest of its word: all of "<Y>es"),
// and its key.
struct KeyName {
  int at;
  int width;
  int key;
};

// The key names in `text`, left to right.
std::vector<KeyName> KeyNamesOf(std::string_view text);

// The names of `text`, drawn at (row, col) of the page being drawn, added
// to `areas` as areas acting as their keys.
void AddKeyNames(ClickAreas& areas, int row, int col, std::string_view text);
ClickAreas KeyNamesIn(int row, int col, std::string_view text);

// The key names in a part of the page being drawn that the game has just
// laid there from its own pictures (a box of a screen file): only for a
// part where no player's text stands.
ClickAreas KeyNamesOnPage(const Rect& rect);

// A window's rectangle over a page where a click beside it acts as Esc, as
// beside a menu; the window's own areas go after it.
ClickAreas EscBeside(const Rect& window);

// What a click hits on the shown page: the newest area first; nothing for
// a click that is not a left press.
ClickTarget TargetOf(const Click& click);

// Whether the click is on the game's 80 x 25 page.
bool OnPage(const Click& click);

}  // namespace zorp
