// Screens for tests.
#include "support/screens.h"

#include <fstream>
#include <iterator>

namespace zorp::test {

namespace {
constexpr size_t kHeaderBytes = 7;
constexpr size_t kHelpImageBytes = 56 * 9 * 2;
}  // namespace

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Page ScreenFilePage(const std::string& path) {
  Page page;
  const std::vector<uint8_t> bytes = FileBytes(path);
  // The size must match exactly, since the copy below takes the whole rest of the file and a
  // longer one would run past the page.
  if (bytes.size() == kHeaderBytes + page.bytes.size())
    std::copy(bytes.begin() + kHeaderBytes, bytes.end(), page.bytes.begin());
  return page;
}

std::vector<CellBuffer> HelpFileImages(const std::string& path) {
  const std::vector<uint8_t> bytes = FileBytes(path);
  std::vector<CellBuffer> images;
  // Each image is 56 * 9 * 2 = 1008 bytes, so a whole file has 6048, and image n starts at n *
  // 1008.
  if (bytes.size() != 6 * kHelpImageBytes) return images;
  for (size_t n = 0; n < 6; ++n)
    images.emplace_back(bytes.begin() + n * kHelpImageBytes,
                        bytes.begin() + (n + 1) * kHelpImageBytes);
  return images;
}

CellBuffer Cells(const Page& page, const Rect& rect) {
  CellBuffer out;
  // Both edges of the rectangle are included, so rows 4-6 and columns 7-13 give 21 cells, 42
  // bytes.
  for (int r = rect.top; r <= rect.bottom; ++r)
    for (int c = rect.left; c <= rect.right; ++c) {
      out.push_back(page.Char(r, c));
      out.push_back(page.Attr(r, c));
    }
  return out;
}

void FillWithRowLetters() {
  SetColours(2, 0);
  // Rows 1 to 25 run from 'b' to 'z', so no letter comes twice.
  for (int row = 1; row <= kRows; ++row)
    PrintAt(row, 1, std::string(kCols, static_cast<char>('a' + row % 26)));
}

}  // namespace zorp::test
