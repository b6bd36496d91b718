// The program-wide console, the page layers and the page-0 block copies.
#include "screen/screen.h"

#include <algorithm>
#include <fstream>

#include "game/state.h"
#include "screen/files.h"
#include "screen/keyboard.h"
#include "screen/platform.h"

namespace zorp {

namespace {
Console g_console;
}  // namespace

std::array<CellBuffer, 6> HelpImages = [] {
  std::array<CellBuffer, 6> images;
  for (CellBuffer& b : images) b.assign(kHelpImageBytes, 0);
  return images;
}();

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

// No page left for a window: the message on the active page, then the end.
// The player gets a moment to read it before the terminal is given back,
// and the exit status says the program failed.
[[noreturn]] void OutOfPages() {
  const char* message = "ERROR: GameScreen - not enough video pages! ";
  Locate(9, 1);
  SetColours(15, 4);
  Print(message, true);
  g_console.SetPages(kUnchanged, g_console.written());
  WaitUntil(Sys().clock->Now() + 2.0);
  ExitProgram(1, message);
}

void GameScreen(int action) {
  if (action == 1) {
    if (G.activePage + 1 > 7) OutOfPages();
    ++G.activePage;
    CopyPage(G.visiblePage, G.activePage);
  } else if (action == 2) {
    ++G.visiblePage;
  } else if (action == 3) {
    --G.activePage;
    --G.visiblePage;
  }
  SetPages(G.activePage, G.visiblePage);
}

// The header names the load address and length; whatever it claims, at most
// one page of bytes is copied, into page 0 only.
bool LoadScreenBytes(const uint8_t* data, size_t size, Page& page) {
  if (size < 7) return false;
  size_t length = data[5] | (data[6] << 8);
  if (length > static_cast<size_t>(kPageBytes)) length = kPageBytes;
  size_t available = std::min(length, size - 7);
  std::copy(data + 7, data + 7 + available, page.bytes.begin());
  return available == length;
}

bool LoadScreenFile(const std::string& name) {
  std::ifstream in(ResolveNoCase(name), std::ios::binary);
  if (!in) return false;
  uint8_t bytes[7 + kPageBytes];
  in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
  return LoadScreenBytes(bytes, static_cast<size_t>(in.gcount()), g_console.page(0));
}

CellBuffer RectBuffer(int top, int left, int bottom, int right) {
  return CellBuffer(2 * (bottom - top + 1) * (right - left + 1), 0);
}

namespace {
bool RectFits(int top, int left, int bottom, int right, size_t length) {
  if (top < 1 || left < 1 || bottom > kRows || right > kCols || top > bottom || left > right)
    return false;
  return length == static_cast<size_t>(2 * (bottom - top + 1) * (right - left + 1));
}
}  // namespace

void SaveScreenRect(int top, int left, int bottom, int right, CellBuffer& buffer) {
  if (!RectFits(top, left, bottom, right, buffer.size())) return;
  const Page& page0 = g_console.page(0);
  size_t i = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      buffer[i++] = page0.Char(r, c);
      buffer[i++] = page0.Attr(r, c);
    }
}

void RestoreScreenRect(int top, int left, int bottom, int right, const CellBuffer& buffer) {
  if (!RectFits(top, left, bottom, right, buffer.size())) return;
  Page& page0 = g_console.page(0);
  size_t i = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      page0.Char(r, c) = buffer[i++];
      page0.Attr(r, c) = buffer[i++];
    }
}

}  // namespace zorp
