// The in-memory console: page copies, printing, scrolling and clearing.
#include "console/console.h"

#include <algorithm>

namespace zorp {

namespace {
bool ValidPage(int n) { return n >= 0 && n < kPages; }
}  // namespace

Console::Console() { SetTextMode(); }

void Console::SetTextMode() {
  for (Page& p : pages_) {
    for (int i = 0; i < kPageBytes; i += 2) {
      p.bytes[i] = ' ';
      p.bytes[i + 1] = static_cast<uint8_t>(kStartColours.fg | kStartColours.bg << 4);
    }
  }
  written_ = shown_ = 0;
  row_ = col_ = 1;
  fg_ = kStartColours.fg;
  bg_ = kStartColours.bg;
  viewTop_ = 1;
  viewBottom_ = kRows;
  Touch();
}

bool Console::SetPages(int written, int shown) {
  if ((written != kUnchanged && !ValidPage(written)) || (shown != kUnchanged && !ValidPage(shown)))
    return false;
  if (written != kUnchanged) written_ = written;
  if (shown != kUnchanged) shown_ = shown;
  Touch();
  return true;
}

bool Console::CopyPage(int source, int dest) {
  if (!ValidPage(source) || !ValidPage(dest)) return false;
  if (source != dest) pages_[dest] = pages_[source];
  Touch();
  return true;
}

void Console::Locate(int row, int col, int cursorShown) {
  if (row != kUnchanged) row_ = std::clamp(row, 1, kRows);
  if (col != kUnchanged) col_ = std::clamp(col, 1, kCols);
  if (cursorShown != kUnchanged) cursorShown_ = cursorShown != 0;
  Touch();
}

void Console::SetColours(int fg, int bg) {
  fg_ = fg & 15;
  bg_ = bg & 7;
}

// Characters past column 80 continue on the next row, as a text screen
// wraps; a wrap or line end below the viewport's bottom scrolls it.
void Console::Print(const std::string& text, bool lineEnd) {
  Page& p = pages_[written_];
  for (unsigned char ch : text) {
    if (col_ > kCols) {
      col_ = 1;
      if (row_ >= viewBottom_) ScrollViewport(); else ++row_;
    }
    p.Char(row_, col_) = ch;
    p.Attr(row_, col_) = attr();
    ++col_;
  }
  // Past the last column the position waits for the next character, so a
  // row printed to column 80 without a line end does not scroll.
  if (lineEnd) {
    col_ = 1;
    if (row_ == viewBottom_) ScrollViewport(); else if (row_ < kRows) ++row_;
  }
  Touch();
}

void Console::ScrollViewport() {
  Page& p = pages_[written_];
  for (int r = viewTop_; r < viewBottom_; ++r)
    for (int c = 1; c <= kCols; ++c) {
      p.Char(r, c) = p.Char(r + 1, c);
      p.Attr(r, c) = p.Attr(r + 1, c);
    }
  for (int c = 1; c <= kCols; ++c) {
    p.Char(viewBottom_, c) = ' ';
    p.Attr(viewBottom_, c) = attr();
  }
}

void Console::SetViewport(int top, int bottom) {
  if (top < 1 || bottom > kRows || top > bottom) return;
  viewTop_ = top;
  viewBottom_ = bottom;
  row_ = top;
  col_ = 1;
  Touch();
}

void Console::Clear(bool wholeScreen) {
  int top = wholeScreen ? 1 : viewTop_, bottom = wholeScreen ? kRows : viewBottom_;
  Page& p = pages_[written_];
  for (int r = top; r <= bottom; ++r)
    for (int c = 1; c <= kCols; ++c) {
      p.Char(r, c) = ' ';
      p.Attr(r, c) = attr();
    }
  row_ = top;
  col_ = 1;
  Touch();
}

}  // namespace zorp
