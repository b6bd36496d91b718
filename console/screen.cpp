// The program-wide console and the page-0 block copies: no I/O here.
#include "console/screen.h"

#include <algorithm>


namespace zorp {

namespace {
// Holds the one console that the whole program draws on, and forwards the free functions to it.
// The forwarders for page selection and page copy drop the console's success flag, so a bad page
// number passes silently. Rectangle saves and restores bypass the written page and print position
// and work directly on page 0's cells; their buffer must first be sized by RectBuffer.
Console g_console;
}  // namespace

Console& TheConsole() { return g_console; }

void SetTextMode() { g_console.SetTextMode(); }
void SetPages(int written, int shown) { g_console.SetPages(written, shown); }
void CopyPage(int source, int dest) { g_console.CopyPage(source, dest); }
void Locate(int row, int col, int cursorShown) { g_console.Locate(row, col, cursorShown); }
void SetColours(int fg, int bg) { g_console.SetColours(fg, bg); }
void Print(const std::string& text, bool lineEnd) { g_console.Print(text, lineEnd); }
void SetViewport(int top, int bottom) { g_console.SetViewport(top, bottom); }
void Clear(bool wholeScreen) { g_console.Clear(wholeScreen); }
int CursorRow() { return g_console.CursorRow(); }
int CursorColumn() { return g_console.CursorColumn(); }
void SetCursorShape(CursorShape shape) { g_console.SetCursorShape(shape); }

void PrintAt(int row, int col, const std::string& text) {
  Locate(row, col, 0);
  Print(text, false);
}

// The header names the load address and length; whatever it claims, at most
// one page of bytes is copied, into page 0 only.
bool LoadScreenBytes(const uint8_t* data, size_t size, Page& page) {
  if (size < 7) return false;
  // The length is stored low byte first: A0 0F gives 0x0FA0, or 4000.
  size_t length = data[5] | (data[6] << 8);
  if (length > static_cast<size_t>(kPageBytes)) length = kPageBytes;
  size_t available = std::min(length, size - 7);
  std::copy(data + 7, data + 7 + available, page.bytes.begin());
  // False means the data ended early, but the bytes present are already in the page.
  return available == length;
}

CellBuffer RectBuffer(const Rect& r) { return CellBuffer(2 * r.Rows() * r.Columns(), 0); }

namespace {
bool RectFits(const Rect& r, size_t length) {
  // Checking the corners first keeps the product below positive, so the cast cannot wrap.
  if (r.top < 1 || r.left < 1 || r.bottom > kRows || r.right > kCols || r.top > r.bottom ||
      r.left > r.right)
    return false;
  return length == static_cast<size_t>(2 * r.Rows() * r.Columns());
}
}  // namespace

void SaveScreenRect(const Rect& r, CellBuffer& buffer) {
  if (!RectFits(r, buffer.size())) return;
  const Page& page0 = g_console.page(0);
  size_t i = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) {
      buffer[i++] = page0.Char(row, col);
      buffer[i++] = page0.Attr(row, col);
    }
}

void RestoreScreenRect(const Rect& r, const CellBuffer& buffer) {
  if (!RectFits(r, buffer.size())) return;
  // The non-const page() advances the generation, so the terminal knows to present the restored
  // cells.
  Page& page0 = g_console.page(0);
  size_t i = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) {
      page0.Char(row, col) = buffer[i++];
      page0.Attr(row, col) = buffer[i++];
    }
}

}  // namespace zorp
