// Framed boxes, centred text and the pop-up text window.
//
// A pop-up text window is laid out around column 40: every line is made odd
// in length so the frame (two border cells and a space either side) centres
// exactly, and it is drawn on a layer of its own so closing it is one page
// switch. Titled windows show their lines as written; untitled ones centre
// each line.
#include "kit/box.h"

#include <algorithm>

#include "input/keyboard.h"
#include "console/screen.h"
#include "kit/draw.h"
#include "kit/layer.h"

namespace zorp {

namespace {

constexpr int kMaxPopupLines = 11;  // rows 11 to 21, bottom border at most on row 22
constexpr int kPopupTop = 10;
constexpr int kFrameColour = 15;
constexpr int kLabelColour = 14;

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
                    int fg, int bg) {
  const int n = static_cast<int>(copies.size());
  SetColours(kFrameColour, bg);
  PrintKeepCursor(kPopupTop, left,
                  Glyphs(kDoubleTopLeft) + Glyphs(kDoubleHorizontal, w + 2) + Glyphs(kDoubleTopRight));
  for (int k = 0; k < n; ++k) {
    const int row = kPopupTop + 1 + k;
    SetColours(kFrameColour, bg);
    PrintKeepCursor(row, left,
                    Glyphs(kDoubleVertical) + std::string(w + 2, ' ') + Glyphs(kDoubleVertical));
    std::string copy = copies[k];
    SetColours(fg, bg);
    PrintKeepCursor(row, left + 2, centred ? CentreText(copy, w) : copy);
  }
  SetColours(kFrameColour, bg);
  PrintKeepCursor(kPopupTop + 1 + n, left,
                  Glyphs(kDoubleBottomLeft) + Glyphs(kDoubleHorizontal, w + 2) +
                      Glyphs(kDoubleBottomRight));
}

// A title or footer laid over a border row, centred on column 40.
void DrawBorderLabel(std::string& label, int row, int bg) {
  if (label.empty()) return;
  label = BorderLabel(label);
  SetColours(kLabelColour, bg);
  PrintKeepCursor(row, 40 - static_cast<int>(label.size()) / 2, label);
}

}  // namespace

void DrawDoubleBox(int top, int left, int bottom, int right) {
  const int inner = right - left - 1;
  PrintAt(top, left,
          Glyphs(kDoubleTopLeft) + Glyphs(kDoubleHorizontal, inner) + Glyphs(kDoubleTopRight));
  for (int row = top + 1; row <= bottom - 1; ++row)
    PrintAt(row, left, Glyphs(kDoubleVertical) + std::string(std::max(inner, 0), ' ') +
                           Glyphs(kDoubleVertical));
  PrintAt(bottom, left,
          Glyphs(kDoubleBottomLeft) + Glyphs(kDoubleHorizontal, inner) + Glyphs(kDoubleBottomRight));
}

std::string CentreText(std::string& text, int width) {
  text = TrimSpaces(text);
  const int pad = width - static_cast<int>(text.size());
  if (pad <= 0) return text;
  return std::string(pad / 2, ' ') + text + std::string(pad - pad / 2, ' ');
}

void PopupText(const std::vector<std::string>& lines, std::string& title, std::string& footer,
               int fg, int bg) {
  const bool centred = title.empty();
  const std::vector<std::string> copies = PopupCopies(lines, centred);
  int w = 0;
  for (const std::string& copy : copies) w = std::max(w, static_cast<int>(copy.size()));
  const int left = 38 - w / 2;
  const int n = static_cast<int>(copies.size());

  const PrintPosition position;
  GameScreen(1);
  DrawPopupFrame(copies, w, left, centred, fg, bg);
  DrawBorderLabel(title, kPopupTop, bg);
  DrawBorderLabel(footer, kPopupTop + 1 + n, bg);
  GameScreen(2);
  WaitAnyKey();
  GameScreen(3);
  position.Restore();
}

}  // namespace zorp
