// A rectangle of the 80 x 25 screen, in rows and columns from 1, both
// corners included.
#pragma once

namespace zorp {

struct Rect {
  int top, left, bottom, right;
  constexpr int Rows() const { return bottom - top + 1; }
  constexpr int Columns() const { return right - left + 1; }
  // The same rectangle `rows` down and `columns` across.
  constexpr Rect Moved(int rows, int columns) const {
    return {top + rows, left + columns, bottom + rows, right + columns};
  }
};

}  // namespace zorp
