// Drawing helpers of the window kit.
#include "kit/draw.h"

#include "console/screen.h"

namespace zorp {

void PrintKeepCursor(int row, int col, const std::string& text) {
  Locate(row, col);
  Print(text, false);
}

std::string TrimSpaces(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string BorderLabel(const std::string& text) {
  size_t end = text.find_last_not_of(' ');
  return (end == std::string::npos ? std::string() : text.substr(0, end + 1)) + " ";
}

PrintPosition::PrintPosition() : row_(CursorRow()), col_(CursorColumn()) {}

void PrintPosition::Restore() const { Locate(row_, col_); }

}  // namespace zorp
