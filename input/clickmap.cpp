// The click areas in the order they were registered, each with the page it
// was drawn on, and the key names of the page shown.
//
// A key's name is the text between '<' and '>' on one row, or a caret and a
// letter standing alone; the table says which names are keys and which:
//   <T> <S> ...   a letter or digit: that key (as typed, upper case)
//   <^S> ^Q       a caret and a letter: that key with Ctrl
//   <ESC>         Esc
//   <any key>     a space, for the windows that take any key
#include "input/clickmap.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "console/console.h"
#include "input/keyboard.h"
#include "platform/keys.h"

namespace zorp {

namespace {

struct Registered {
  int id;
  int page;
  Rect rect;
  ClickTarget target;
  bool namesOnly;
};
std::vector<Registered> g_areas;
int g_nextId = 1;

constexpr size_t kLongestName = 12;  // "<any key>" and room to spare

struct NamedKey {
  std::string_view name;
  int key;
};
constexpr NamedKey kNamedKeys[] = {{"ESC", kEsc}, {"any key", ' '}};

bool Inside(const Rect& r, int row, int col) {
  return row >= r.top && row <= r.bottom && col >= r.left && col <= r.right;
}

std::string RowText(int row) {
  const Page& page = TheConsole().page(TheConsole().shown());
  std::string text;
  for (int c = 1; c <= kCols; ++c) text += static_cast<char>(page.Char(row, c));
  return text;
}

// The key of the text of a name: "T", "^Q", "ESC", "any key".
int KeyOfName(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return k.key;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  if (name.size() == 1 && letter(name[0])) return name[0];
  if (name.size() == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z') return name[1] - '@';
  return 0;
}

// The <...> name around column `at` (0-based) of `text`, or 0.
int BracketedKeyAt(const std::string& text, size_t at) {
  const size_t open = text.rfind('<', at);
  if (open == std::string::npos || at - open > kLongestName) return 0;
  const size_t close = text.find('>', open);
  if (close == std::string::npos || close < at || close - open > kLongestName) return 0;
  return KeyOfName(std::string_view(text).substr(open + 1, close - open - 1));
}

// A caret and a capital letter with no letter after them, under column `at`.
int CaretKeyAt(const std::string& text, size_t at) {
  const size_t caret = text[at] == '^' ? at : at > 0 && text[at - 1] == '^' ? at - 1 : std::string::npos;
  if (caret == std::string::npos || caret + 1 >= text.size()) return 0;
  const bool alone = caret + 2 >= text.size() || !std::isalnum(static_cast<unsigned char>(text[caret + 2]));
  return alone ? KeyOfName(std::string_view(text).substr(caret, 2)) : 0;
}

}  // namespace

ClickArea::ClickArea(const Rect& rect, ClickTarget target, bool namesOnly) : id_(g_nextId++) {
  g_areas.push_back({id_, TheConsole().written(), rect, target, namesOnly});
}

ClickArea::ClickArea(ClickArea&& other) noexcept : id_(other.id_) { other.id_ = 0; }

ClickArea::~ClickArea() {
  if (id_ == 0) return;
  std::erase_if(g_areas, [this](const Registered& a) { return a.id == id_; });
}

bool OnPage(const Click& click) {
  return click.row >= 1 && click.row <= kRows && click.col >= 1 && click.col <= kCols;
}

int KeyNamedAt(int row, int col) {
  const std::string text = RowText(row);
  const size_t at = static_cast<size_t>(col - 1);
  if (int key = BracketedKeyAt(text, at)) return key;
  return CaretKeyAt(text, at);
}

ClickTarget TargetOf(const Click& click) {
  if (!click.LeftPress() || !OnPage(click)) return {};
  const int shown = TheConsole().shown();
  for (auto a = g_areas.rbegin(); a != g_areas.rend(); ++a)
    if (a->page == shown && Inside(a->rect, click.row, click.col))
      return a->namesOnly ? ClickTarget{KeyNamedAt(click.row, click.col), 0} : a->target;
  return {KeyNamedAt(click.row, click.col), 0};
}

}  // namespace zorp
