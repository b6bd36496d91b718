// The console operations the game calls, on the one program-wide console,
// and the block operations on page 0: screen-file images and rectangle
// copies always work on page 0, the base screen. No I/O happens here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/colour.h"
#include "console/console.h"
#include "console/rect.h"

namespace zorp {

Console& TheConsole();

void SetTextMode();
void SetPages(int written, int shown);  // kUnchanged for either
void CopyPage(int source, int dest);
void Locate(int row, int col, int cursorShown = kUnchanged);
void SetColours(int fg, int bg);
inline void SetColours(Colours c) { SetColours(c.fg, c.bg); }
void Print(const std::string& text, bool lineEnd = false);
void SetViewport(int top, int bottom);
void Clear(bool wholeScreen);
int CursorRow();
int CursorColumn();
void SetCursorShape(CursorShape shape);

// Print at a position in the given colours, cursor hidden, no line end.
void PrintAt(int row, int col, const std::string& text);

using CellBuffer = std::vector<uint8_t>;
// A screen file's bytes (header and image) into `page`. Whatever
// the header claims, no byte beyond one page is written.
bool LoadScreenBytes(const uint8_t* data, size_t size, Page& page);
// A rectangle of page 0 into a buffer of exactly its length, and back; a
// rectangle off the screen or a buffer of another length does nothing.
void SaveScreenRect(const Rect& rect, CellBuffer& buffer);
void RestoreScreenRect(const Rect& rect, const CellBuffer& buffer);
// A buffer of the exact length for that rectangle.
CellBuffer RectBuffer(const Rect& rect);
// The same by corners.
inline void SaveScreenRect(int top, int left, int bottom, int right, CellBuffer& buffer) {
  SaveScreenRect(Rect{top, left, bottom, right}, buffer);
}
inline void RestoreScreenRect(int top, int left, int bottom, int right, const CellBuffer& buffer) {
  RestoreScreenRect(Rect{top, left, bottom, right}, buffer);
}
inline CellBuffer RectBuffer(int top, int left, int bottom, int right) {
  return RectBuffer(Rect{top, left, bottom, right});
}

}  // namespace zorp
