// Framed boxes, centred text and the pop-up text window.
//
// A pop-up text window is laid out around column 40: every line is made odd
// in length so the frame (two border cells and a space either side) centres
// exactly, and it is drawn on a layer of its own so closing it is one page
// switch. Titled windows show their lines as written; untitled ones centre
// each line.
#include "kit/box.h"

#include <algorithm>

#include "input/clickmap.h"
#include "input/keyboard.h"
#include "console/screen.h"
#include "kit/draw.h"
#include "kit/layer.h"

namespace zorp {

namespace {

constexpr int kMaxPopupLines = 11;  // rows 11 to 21, bottom border at most on row 22
constexpr int kPopupTop = 10;
constexpr int kLabelColour = kYellow;

// The working copies of the lines: trimmed when centred, all of odd length.
std::vector<std::string> PopupCopies(const std::vector<std::string>& lines, bool centred) {
  std::vector<std::string> copies;
  for (size_t k = 0; k < lines.size() && k < kMaxPopupLines; ++k) {
    std::string copy = lines[k];
    if (centred) {
      copy = TrimSpaces(copy);
      if (copy.empty()) copy = " ";
    }
    if (copy.size() % 2 == 0) copy += ' ';
    copies.push_back(copy);
  }
  return copies;
}

void DrawPopupFrame(const std::vector<std::string>& copies, int w, int left, bool centred,
                    Colours colours) {
  const int n = static_cast<int>(copies.size());
  SetColours(kWhite, colours.bg);
  DrawFrame({kPopupTop, left, kPopupTop + 1 + n, left + w + 3}, FrameStyle::kDouble);
  SetColours(colours);
  for (int k = 0; k < n; ++k)
    PrintKeepCursor(kPopupTop + 1 + k, left + 2, centred ? CentreText(copies[k], w) : copies[k]);
}

// A title or footer laid over a border row, centred on column 40; the key
// names in it (a footer's <any key>) are clicked as their keys for as long
// as `areas` lives.
void DrawBorderLabel(ClickAreas& areas, const std::string& text, int row, int bg) {
  if (text.empty()) return;
  const std::string label = BorderLabel(text);
  const int col = 40 - static_cast<int>(label.size()) / 2;
  SetColours(kLabelColour, bg);
  PrintKeepCursor(row, col, label);
  AddKeyNames(areas, row, col, label);
}

// Waits for any key or button press; a left press on a line with a key
// gives that key, anything else 0.
int WaitForLineKey(const std::vector<int>& lineKeys, int left, int right) {
  ClickAreas lines;
  for (size_t k = 0; k < lineKeys.size() && k < kMaxPopupLines; ++k)
    if (lineKeys[k] != 0) {
      const int row = kPopupTop + 1 + static_cast<int>(k);
      lines.push_back(ClickArea::Place({row, left, row, right}, lineKeys[k]));
    }
  for (;;) {
    const InputEvent input = WaitInput();
    if (!input.click) return 0;
    if (input.click->ButtonPress()) return TargetOf(*input.click).tag;
  }
}

// The window; `wait` gets the columns of its frame and waits as the window does.
void ShowPopup(const std::vector<std::string>& lines, const std::string& title,
               const std::string& footer, Colours colours,
               const std::function<void(int left, int right)>& wait) {
  const bool centred = title.empty();
  const std::vector<std::string> copies = PopupCopies(lines, centred);
  int w = 0;
  for (const std::string& copy : copies) w = std::max(w, static_cast<int>(copy.size()));
  const int left = 38 - w / 2;
  const int n = static_cast<int>(copies.size());

  const PrintPosition position;
  {
    Layer layer;
    ClickAreas labels;
    DrawPopupFrame(copies, w, left, centred, colours);
    DrawBorderLabel(labels, title, kPopupTop, colours.bg);
    DrawBorderLabel(labels, footer, kPopupTop + 1 + n, colours.bg);
    layer.Show();
    wait(left, left + w + 3);
  }
  position.Restore();
}

}  // namespace

void DrawDoubleBox(const Rect& box) {
  Locate(kUnchanged, kUnchanged, 0);
  DrawFrame(box, FrameStyle::kDouble);
}

std::string CentreText(const std::string& text, int width) {
  const std::string trimmed = TrimSpaces(text);
  const int pad = width - static_cast<int>(trimmed.size());
  if (pad <= 0) return trimmed;
  return std::string(pad / 2, ' ') + trimmed + std::string(pad - pad / 2, ' ');
}

void PopupText(const std::vector<std::string>& lines, const std::string& title,
               const std::string& footer, Colours colours, const std::function<void()>& wait) {
  ShowPopup(lines, title, footer, colours, [&](int, int) {
    if (wait)
      wait();
    else
      WaitAnyKey();
  });
}

int PopupLineKey(const std::vector<std::string>& lines, const std::vector<int>& lineKeys,
                 const std::string& title, const std::string& footer, Colours colours) {
  int key = 0;
  ShowPopup(lines, title, footer, colours,
            [&](int left, int right) { key = WaitForLineKey(lineKeys, left, right); });
  return key;
}

}  // namespace zorp
