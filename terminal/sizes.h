// The window's size as the game's terminal layer sees it.
//
// Model:
// - The terminal reports a size (TIOCGWINSZ); curses is told at most
//   kLargestSide of each side. It keeps three screens of cells of the whole
//   window and counts in shorts: 32,768 columns crash it, and 32,767 x
//   32,767 would want some 90 GB. The game draws only its 80 x 25 corner,
//   so a window believed smaller than it is looks just the same.
// - LINES and COLUMNS, when set, are the user's word on the size: beyond
//   kLargestSide they are refused with a message, not shrunk.
// - A window too small for the game gets a notice in the longest form that
//   fits, down to "80 x 25" alone, with the size the terminal reported.
#pragma once

#include <string>
#include <vector>

namespace zorp {

constexpr int kLargestSide = 1024;  // columns or rows curses is told at most

struct WindowSize {
  int cols = 0, rows = 0;
  bool known() const { return cols > 0 && rows > 0; }
};

// What the terminal on `fd` reports; 0 x 0 when it does not say.
WindowSize ReportedSize(int fd);
// The size within what curses can hold.
WindowSize Believed(WindowSize reported);

// "" when LINES and COLUMNS are unset or usable, else the message saying why not.
std::string SizeSettingFault();

// While it lives, a window larger than curses can hold is passed to it as
// COLUMNS and LINES (newterm reads the window's size itself). Unset
// variables only: set ones already say the size.
class StartSizeLimit {
 public:
  explicit StartSizeLimit(WindowSize reported);
  ~StartSizeLimit();
  StartSizeLimit(const StartSizeLimit&) = delete;
  StartSizeLimit& operator=(const StartSizeLimit&) = delete;

 private:
  bool cols_ = false, rows_ = false;
};

// The lines of the notice for a window of `room` (what curses believes),
// which the terminal reported as `reported` (0 x 0 when it did not say):
// each at most room.cols wide, at most room.rows of them.
std::vector<std::string> SizeNoticeLines(WindowSize room, WindowSize reported);

}  // namespace zorp
