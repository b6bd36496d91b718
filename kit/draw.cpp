// Drawing helpers of the window kit.
#include "kit/draw.h"

#include "console/screen.h"

namespace zorp {

namespace {

// Builds each row of a frame as one string from a glyph table and prints it at its position,
// beside the text trimming and cursor bookkeeping that windows need around it.
struct FrameGlyphs {
  uint8_t topLeft, topRight, bottomLeft, bottomRight, vertical, horizontal;
};
// By frame style: spaces, single line, double line.
constexpr FrameGlyphs kFrames[] = {
    {' ', ' ', ' ', ' ', ' ', ' '},
    {kSingleTopLeft, kSingleTopRight, kSingleBottomLeft, kSingleBottomRight, kSingleVertical,
     kSingleHorizontal},
    {kDoubleTopLeft, kDoubleTopRight, kDoubleBottomLeft, kDoubleBottomRight, kDoubleVertical,
     kDoubleHorizontal},
};

}  // namespace

void DrawFrame(const Rect& box, FrameStyle style) {
  // The style's value is the index, so kFrames must keep the order of FrameStyle.
  const FrameGlyphs& g = kFrames[static_cast<int>(style)];
  const int inner = box.Columns() - 2;
  PrintKeepCursor(box.top, box.left,
                  Glyphs(g.topLeft) + Glyphs(g.horizontal, inner) + Glyphs(g.topRight));
  // Interior cells are overwritten with spaces, so a window's text has to be printed after its
  // frame.
  for (int row = box.top + 1; row < box.bottom; ++row)
    PrintKeepCursor(row, box.left, Glyphs(g.vertical) + Glyphs(' ', inner) + Glyphs(g.vertical));
  PrintKeepCursor(box.bottom, box.left,
                  Glyphs(g.bottomLeft) + Glyphs(g.horizontal, inner) + Glyphs(g.bottomRight));
}

void PrintKeepCursor(int row, int col, const std::string& text) {
  Locate(row, col);
  Print(text, false);
}

std::string TrimSpaces(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  // A non-space exists here, so the second search cannot fail: "  ab " gives 2 and 3, hence length
  // 2.
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Leading spaces stay, and blank text still yields one space.
std::string BorderLabel(const std::string& text) {
  size_t end = text.find_last_not_of(' ');
  return (end == std::string::npos ? std::string() : text.substr(0, end + 1)) + " ";
}

PrintPosition::PrintPosition()
    : row_(CursorRow()), col_(CursorColumn()), cursorShown_(TheConsole().cursorShown()) {}

// No destructor does this; the owner must call it once its window is gone.
void PrintPosition::Restore() const { Locate(row_, col_, cursorShown_ ? 1 : 0); }

}  // namespace zorp
