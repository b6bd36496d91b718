// Screens for tests: the screen files the build makes read back as pages
// and help images, rectangles of a page as cells, the dice band's face
// columns, and a background that shows any trace a window leaves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/rect.h"
#include "console/screen.h"

namespace zorp::test {

// First column of die location i's face area (rows 4-6, seven columns): the
// tests' own copy, so a wrong table in the game shows.
constexpr int kFaceCols[7] = {0, 7, 19, 31, 44, 56, 68};

// The bytes of a file; empty when it cannot be read.
std::vector<uint8_t> FileBytes(const std::string& path);

// The 80 x 25 picture of a screen file behind its 7-byte header; a blank
// page when the file is not one whole screen.
Page ScreenFilePage(const std::string& path);

// The six 56 x 9 help images of a help file; none when it is not whole.
std::vector<CellBuffer> HelpFileImages(const std::string& path);

// The cells of a rectangle of a page, character and attribute each, row by
// row: what a screen rectangle's buffer holds.
CellBuffer Cells(const Page& page, const Rect& rect);

// Every row of the written page filled with a letter of its own ('a' +
// row % 26), green on black, so a window that leaves a trace shows it.
void FillWithRowLetters();

}  // namespace zorp::test
