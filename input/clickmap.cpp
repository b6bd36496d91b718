// The click areas in the order they were registered, each with the page it
// was drawn on, and the names of keys in the game's texts.
//
// A key's name is one of these forms; the table says which names are keys:
//   <T> <S> ...   a letter or digit: that key (as typed, upper case)
//   <^S> ^Q       a caret and a letter: that key with Ctrl
//   <ESC>         Esc
//   <RETURN>      Enter
//   <any key>     a space, for the windows that take any key
//   <F1> F1 ...   a function key (standing alone when without brackets)
//   (Y/N)         the Y and the N, each its own key
// A bracketed name takes the letters written right after it too, so all of
// "<Y>es" is the Y.
#include "input/clickmap.h"

#include <algorithm>
#include <cctype>
#include <string>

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
};
std::vector<Registered> g_areas;
int g_nextId = 1;

constexpr size_t kLongestName = 12;  // "<any key>" and room to spare
constexpr std::string_view kYesNo = "(Y/N)";

struct NamedKey {
  std::string_view name;
  int key;
};
constexpr NamedKey kNamedKeys[] = {{"ESC", kEsc}, {"RETURN", kEnter}, {"DEL", kDelete}, {"any key", ' '}};

bool Inside(const Rect& r, int row, int col) {
  return row >= r.top && row <= r.bottom && col >= r.left && col <= r.right;
}

bool Alnum(std::string_view text, size_t at) {
  return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at]));
}

// F1 to F10 as a code, from the text after the F; 0 for anything else.
int FunctionKeyOf(std::string_view digits) {
  if (digits.empty() || digits.size() > 2 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n <= 10 ? FKey(n) : 0;
}

// The key of the text of a name: "T", "^Q", "ESC", "F1", "any key".
int KeyOfName(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return k.key;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  if (name.size() == 1 && letter(name[0])) return name[0];
  if (name.size() == 2 && name[0] == '^' && name[1] >= 'A' && name[1] <= 'Z') return name[1] - '@';
  if (name.size() >= 2 && name[0] == 'F') return FunctionKeyOf(name.substr(1));
  return 0;
}

// The <...> name opening at `at`, with the letters of its word after it.
KeyName Bracketed(std::string_view text, size_t at) {
  const size_t close = text.find('>', at);
  if (close == std::string_view::npos || close - at > kLongestName) return {};
  const int key = KeyOfName(text.substr(at + 1, close - at - 1));
  if (key == 0) return {};
  size_t end = close + 1;
  while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
  return {static_cast<int>(at), static_cast<int>(end - at), key};
}

// A name without brackets standing alone at `at`: ^Q or F1.
KeyName Bare(std::string_view text, size_t at) {
  if (at > 0 && Alnum(text, at - 1)) return {};
  size_t end = at + 1;
  while (Alnum(text, end)) ++end;
  if (end - at < 2) return {};  // a lone caret or F
  const int key = KeyOfName(text.substr(at, end - at));
  return key ? KeyName{static_cast<int>(at), static_cast<int>(end - at), key} : KeyName{};
}

}  // namespace

std::vector<KeyName> KeyNamesOf(std::string_view text) {
  std::vector<KeyName> names;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text.substr(at, kYesNo.size()) == kYesNo) {
      names.push_back({static_cast<int>(at) + 1, 1, 'Y'});
      names.push_back({static_cast<int>(at) + 3, 1, 'N'});
      at += kYesNo.size() - 1;
      continue;
    }
    const char c = text[at];
    const KeyName name = c == '<' ? Bracketed(text, at) : (c == '^' || c == 'F') ? Bare(text, at) : KeyName{};
    if (name.key == 0) continue;
    names.push_back(name);
    at += static_cast<size_t>(name.width) - 1;
  }
  return names;
}

ClickArea::ClickArea(const Rect& rect, ClickTarget target) : id_(g_nextId++) {
  g_areas.push_back({id_, TheConsole().written(), rect, target});
}

ClickArea::ClickArea(ClickArea&& other) noexcept : id_(other.id_) { other.id_ = 0; }

ClickArea::~ClickArea() {
  if (id_ == 0) return;
  std::erase_if(g_areas, [this](const Registered& a) { return a.id == id_; });
}

void AddKeyNames(ClickAreas& areas, int row, int col, std::string_view text) {
  for (const KeyName& name : KeyNamesOf(text))
    areas.push_back(ClickArea::ActingAs({row, col + name.at, row, col + name.at + name.width - 1}, name.key));
}

ClickAreas KeyNamesIn(int row, int col, std::string_view text) {
  ClickAreas areas;
  AddKeyNames(areas, row, col, text);
  return areas;
}

ClickAreas KeyNamesOnPage(const Rect& rect) {
  const Page& page = TheConsole().page(TheConsole().written());
  ClickAreas areas;
  for (int row = rect.top; row <= rect.bottom; ++row) {
    std::string text;
    for (int col = rect.left; col <= rect.right; ++col) text += static_cast<char>(page.Char(row, col));
    AddKeyNames(areas, row, rect.left, text);
  }
  return areas;
}

ClickAreas EscBeside(const Rect& window) {
  ClickAreas areas;
  areas.push_back(ClickArea::ActingAs({1, 1, kRows, kCols}, kEsc));
  areas.push_back(ClickArea::Covering(window));
  return areas;
}

bool OnPage(const Click& click) {
  return click.row >= 1 && click.row <= kRows && click.col >= 1 && click.col <= kCols;
}

ClickTarget TargetOf(const Click& click) {
  if (!click.LeftPress() || !OnPage(click)) return {};
  const int shown = TheConsole().shown();
  for (auto a = g_areas.rbegin(); a != g_areas.rend(); ++a)
    if (a->page == shown && Inside(a->rect, click.row, click.col)) return a->target;
  return {};
}

}  // namespace zorp
