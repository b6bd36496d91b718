// The console operations the game calls, on the one program-wide console,
// plus the page-layer routine and the block operations on page 0.
//
// Layers: every pop-up window is drawn between GameScreen(1) and (2) on a
// fresh page that starts as a copy of the visible one, and removed by
// GameScreen(3), which shows the untouched page below again. Screen files
// and rectangle copies always work on page 0, the base screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "screen/console.h"

namespace zorp {

Console& TheConsole();

void SetTextMode();
void SetPages(int written, int shown);  // kUnchanged for either
void CopyPage(int source, int dest);
void Locate(int row, int col, int cursorShown = kUnchanged);
void SetColours(int fg, int bg);
void Print(const std::string& text, bool lineEnd = false);
void SetViewport(int top, int bottom);
void Clear(bool wholeScreen);
int CursorRow();
int CursorColumn();
void SetCursorShape(CursorShape shape);

// Print at a position in the given colours, cursor hidden, no line end.
void PrintAt(int row, int col, const std::string& text);

// 1 open a layer, 2 show it, 3 close it; anything else re-applies the pages.
void GameScreen(int action);

using CellBuffer = std::vector<uint8_t>;
// Loads an 80 x 25 screen file into page 0; false when it could not be read.
bool LoadScreenFile(const std::string& name);
// The same from bytes already read: header and image into `page`. Whatever
// the header claims, no byte beyond one page is written.
bool LoadScreenBytes(const uint8_t* data, size_t size, Page& page);
void SaveScreenRect(int top, int left, int bottom, int right, CellBuffer& buffer);
void RestoreScreenRect(int top, int left, int bottom, int right, const CellBuffer& buffer);
// A buffer of the exact length for that rectangle.
CellBuffer RectBuffer(int top, int left, int bottom, int right);

// The six help window images H0-H5, 56 x 9 cells each, read at start-up.
constexpr int kHelpImageBytes = 1008;
extern std::array<CellBuffer, 6> HelpImages;

}  // namespace zorp
