// The text console: eight display pages of 80 x 25 cells, each cell a
// code-page-437 character byte and an attribute byte (foreground in bits
// 0-3, background in bits 4-6). One page is written, one is shown; printing
// goes to the written page at the print position in the current colours,
// and line ends scroll only the text viewport. No I/O happens here: the
// terminal reads the shown page when the program waits.
//
// Operations that get a page number outside 0-7 refuse it and report false;
// callers ignore the failure and go on, as the whole game does.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/colour.h"

namespace zorp {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kPages = 8;
constexpr int kPageBytes = kRows * kCols * 2;  // 4000

struct Page {
  std::array<uint8_t, kPageBytes> bytes{};
  uint8_t& Char(int row, int col) { return bytes[Offset(row, col)]; }
  uint8_t& Attr(int row, int col) { return bytes[Offset(row, col) + 1]; }
  uint8_t Char(int row, int col) const { return bytes[Offset(row, col)]; }
  uint8_t Attr(int row, int col) const { return bytes[Offset(row, col) + 1]; }
  static int Offset(int row, int col) { return 2 * ((row - 1) * kCols + (col - 1)); }
};

// What a text screen starts in: light grey on black.
constexpr Colours kStartColours{kLightGrey, kBlack};

// Cursor shapes as scan lines of the character cell.
enum class CursorShape { kBlock, kThin };

constexpr int kUnchanged = -32768;

class Console {
 public:
  Console();

  void SetTextMode();                                    // pages cleared, 0 written and shown
  bool SetPages(int written, int shown);                 // kUnchanged leaves one as is
  bool CopyPage(int source, int dest);
  void Locate(int row, int col, int cursorShown = kUnchanged);
  void SetColours(int fg, int bg);
  void Print(const std::string& text, bool lineEnd);
  void SetViewport(int top, int bottom);
  void Clear(bool wholeScreen);
  int CursorRow() const { return row_; }
  int CursorColumn() const { return col_; }
  void SetCursorShape(CursorShape shape) { shape_ = shape; Touch(); }

  Page& page(int n) { Touch(); return pages_[n]; }
  const Page& page(int n) const { return pages_[n]; }
  int written() const { return written_; }
  int shown() const { return shown_; }
  bool cursorShown() const { return cursorShown_; }
  CursorShape cursorShape() const { return shape_; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  int viewTop() const { return viewTop_; }
  int viewBottom() const { return viewBottom_; }

  // Changes whenever anything that could be on the screen changes, so the
  // terminal can skip a wait's presentation when nothing moved.
  uint64_t generation() const { return generation_; }
  void Touch() { ++generation_; }

 private:
  void ScrollViewport();
  uint8_t attr() const { return static_cast<uint8_t>((fg_ & 15) | ((bg_ & 7) << 4)); }

  std::array<Page, kPages> pages_{};
  int written_ = 0, shown_ = 0;
  int row_ = 1, col_ = 1;
  bool cursorShown_ = false;
  CursorShape shape_ = CursorShape::kThin;
  int fg_ = kStartColours.fg, bg_ = kStartColours.bg;
  int viewTop_ = 1, viewBottom_ = kRows;
  uint64_t generation_ = 0;
};

}  // namespace zorp
