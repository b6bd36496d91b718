// Drawing helpers of the window kit.
#include "ui/draw.h"

#include "screen/screen.h"

namespace zorp {

void PrintKeepCursor(int row, int col, const std::string& text) {
  Locate(row, col);
  Print(text, false);
}

// Trailing spaces become exactly one: "AB   " gives "AB ", and empty or blank text gives " ".
std::string BorderLabel(const std::string& text) {
  size_t end = text.find_last_not_of(' ');
  return (end == std::string::npos ? std::string() : text.substr(0, end + 1)) + " ";
}

// Reads the cursor when constructed, so create it before anything moves the cursor.
PrintPosition::PrintPosition() : row_(CursorRow()), col_(CursorColumn()) {}

void PrintPosition::Restore() const { Locate(row_, col_); }

}  // namespace zorp
