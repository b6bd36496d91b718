// The sixteen text colours by their names, and the pair of colours a cell
// is written in. A foreground may be any of the sixteen; a background only
// one of the first eight (bit 3 of a background would be blink).
#pragma once

namespace zorp {

enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

struct Colours {
  int fg, bg;
};

}  // namespace zorp
