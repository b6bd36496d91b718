// Small drawing helpers shared by the window kit: code-page-437 glyph runs,
// frames, printing that leaves the cursor's visibility alone, and keeping
// the print position and the cursor across a window, so whatever was
// waiting under it (a line-input field) finds its cursor as it left it.
#pragma once

#include <cstdint>
#include <string>

#include "console/rect.h"

namespace zorp {

// Code-page-437 bytes the frames are made of.
enum Glyph : uint8_t {
  kGlyphUpArrow = 24,
  kGlyphDownArrow = 25,
  kGlyphLeftPointer = 17,
  kSingleVertical = 179,
  kSingleTopRight = 191,
  kSingleBottomLeft = 192,
  kSingleHorizontal = 196,
  kSingleBottomRight = 217,
  kSingleTopLeft = 218,
  kDoubleVertical = 186,
  kDoubleTopRight = 187,
  kDoubleBottomRight = 188,
  kDoubleBottomLeft = 200,
  kDoubleTopLeft = 201,
  kDoubleHorizontal = 205,
};

// `count` copies of one code-page-437 byte.
inline std::string Glyphs(uint8_t code, int count = 1) {
  return std::string(count > 0 ? static_cast<size_t>(count) : 0, static_cast<char>(code));
}

// The frames of boxes, message boxes and menus.
enum class FrameStyle { kSpaces, kSingle, kDouble };

// A frame over `box` in the current colours, its interior spaces; the
// cursor's visibility is left alone.
void DrawFrame(const Rect& box, FrameStyle style);

// `text` without the spaces at both ends (only the space character counts).
std::string TrimSpaces(const std::string& text);

// Prints at (row, col) without showing or hiding the cursor.
void PrintKeepCursor(int row, int col, const std::string& text);

// `text` without trailing spaces, then one space: how titles and footers
// are laid over a border.
std::string BorderLabel(const std::string& text);

// The print position and the cursor's visibility when a window opened,
// put back when it closed.
class PrintPosition {
 public:
  PrintPosition();
  void Restore() const;

 private:
  int row_, col_;
  bool cursorShown_;
};

}  // namespace zorp
