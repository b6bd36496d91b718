// The line input field: a fixed-width text edited in place where the cursor
// stands. It starts in overwrite mode (block cursor) with the cursor on the
// first cell; Insert switches to insert mode (thin cursor). The cursor may
// stand one cell past the end only after typing into the last cell, so a
// one-character field takes one character and then beeps. A click on the
// field puts the cursor on that cell, where Left and Right could; a click
// elsewhere counts only where it acts as a key that types nothing (a
// <ESC> on the screen), so no click ever puts text into the field.
#include "kit/editline.h"

#include <algorithm>

#include "input/clickmap.h"
#include "input/keyboard.h"
#include "platform/keys.h"
#include "sound/music.h"
#include "console/screen.h"

namespace zorp {

namespace {

constexpr int kBeepHz = 999;
constexpr double kBeepTicks = 1;  // one timer tick, about 55 ms
constexpr Colours kDefaultColours{kLightGrey, kBlue};

void Beep() { PlayTone(kBeepHz, kBeepTicks); }

struct Field {
  std::string& text;
  int row, col;
  int n;       // the width, which never changes
  int p = 0;   // cursor, 0..n
  bool insert = false;
};

void Draw(const Field& f, Colours colours) {
  SetColours(colours);
  Locate(f.row, f.col, 0);
  Print(f.text);
  SetCursorShape(f.insert ? CursorShape::kThin : CursorShape::kBlock);
  Locate(f.row, f.col + f.p, 1);
}

// Removes the character at `at`; the rest moves left and a space comes in.
void RemoveAt(Field& f, int at) {
  f.text.erase(static_cast<size_t>(at), 1);
  f.text.push_back(' ');
}

void TypeCharacter(Field& f, int code) {
  const char ch = static_cast<char>(code);
  if (f.p < f.n) {
    if (f.insert) {
      f.text.insert(f.text.begin() + f.p, ch);
      f.text.pop_back();  // the last character falls off the end
    } else {
      f.text[f.p] = ch;
    }
    ++f.p;
  } else {
    Beep();  // past the last cell: the character does not fit
  }
}

// Moves the cursor for the four moving keys; false for any other key.
bool Move(Field& f, int key) {
  switch (key) {
    case kLeft: if (f.p > 0) --f.p; return true;
    case kRight: if (f.p < f.n - 1) ++f.p; return true;
    case kHome: f.p = 0; return true;
    case kEnd: f.p = f.n - 1; return true;
    default: return false;
  }
}

// Acts on one key; false when the field is finished.
bool Edit(Field& f, int key) {
  if (Move(f, key)) return true;
  switch (key) {
    case kInsert: f.insert = !f.insert; break;
    case kBackspace:
      if (f.p > 0) RemoveAt(f, --f.p);
      break;
    case kDelete:
      if (f.p < f.n) RemoveAt(f, f.p);
      break;
    case kEnter:
    case kEsc: return false;
    default:
      if (key >= 32 && key <= 255)
        TypeCharacter(f, key);
      else
        Beep();  // control keys, and extended keys the field has no use for
      break;
  }
  return true;
}

// The key a click acts as in the field; a click on the field itself moves
// the cursor there and gives 0.
int ClickedKey(Field& f, const Click& click) {
  const ClickTarget target = TargetOf(click);
  if (target.tag != 0) {
    f.p = std::clamp(click.col - f.col, 0, f.n - 1);
    return 0;
  }
  return target.key >= 32 && target.key <= 255 ? 0 : target.key;
}

// The next key for the field, after any clicks on it.
int FieldKey(Field& f, Colours colours) {
  const ClickArea field = ClickArea::Place({f.row, f.col, f.row, f.col + f.n - 1}, 1);
  for (;;) {
    const InputEvent input = WaitInput();
    const int cursor = f.p;
    const int key = input.click ? ClickedKey(f, *input.click) : input.key;
    if (key != 0) return key;
    if (f.p != cursor) Draw(f, colours);
  }
}

}  // namespace

EditedLine EditLine(std::string text, Colours colours) {
  if (colours.fg == 0 || colours.bg == 0) colours = kDefaultColours;
  if (text.empty()) return {text, true};  // a field has at least one cell
  Field f{text, CursorRow(), CursorColumn(), static_cast<int>(text.size())};
  int key = 0;
  do {
    Draw(f, colours);
    key = FieldKey(f, colours);
  } while (Edit(f, key));
  Locate(kUnchanged, kUnchanged, 0);
  return {text, key != kEsc};
}

}  // namespace zorp
