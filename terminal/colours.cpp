// Colour modes, the VGA palette and the colour pairs for each mode.
#include "terminal/colours.h"

namespace zorp {

namespace {

// DOS colour order (black blue green cyan red magenta brown grey) to the
// ANSI order (black red green yellow blue magenta cyan white).
constexpr int kDosToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The levels of xterm's 6 x 6 x 6 colour cube (colours 16-231).
constexpr int kCubeLevel[6] = {0, 95, 135, 175, 215, 255};

uint32_t XtermRgb(int n) {
  if (n >= 232) {
    uint32_t v = 8 + 10 * (n - 232);
    return (v << 16) | (v << 8) | v;
  }
  int i = n - 16;
  return (uint32_t(kCubeLevel[i / 36]) << 16) | (uint32_t(kCubeLevel[i / 6 % 6]) << 8) |
         uint32_t(kCubeLevel[i % 6]);
}

long Distance(uint32_t a, uint32_t b) {
  long d = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    long x = long((a >> shift) & 0xFF) - long((b >> shift) & 0xFF);
    d += x * x;
  }
  return d;
}

// Pair numbers: 1 + fg + 16 x bg for the 16-colour modes; 8 x bg + fg for
// eight colours, where (0, 0) is never asked for.
int WidePair(int fg, int bg) { return 1 + fg + 16 * bg; }
int NarrowPair(int fg, int bg) { return 8 * bg + fg; }

CellStyle EightColourStyle(int fg, int bg) {
  CellStyle s;
  if (fg == 0 && bg == 0) {  // invisible text: blanks on black look the same
    s.pair = NarrowPair(7, 0);
    s.blank = true;
  } else if (fg == 8 && bg == 0) {  // dark grey on black: faint grey
    s.pair = NarrowPair(7, 0);
    s.dim = true;
  } else {
    s.pair = NarrowPair(fg & 7, bg);
    s.bold = fg >= 8;
  }
  return s;
}

}  // namespace

const uint32_t kVgaRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA,  // black, blue, green, cyan
    0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,  // red, magenta, brown, light grey
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,  // dark grey, light blue, light green, light cyan
    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,  // light red, light magenta, yellow, bright white
};

ColourMode ChooseColourMode(bool hasColours, int colours, int pairs) {
  if (!hasColours) return ColourMode::kMono;
  if (colours >= 256 && pairs > 128) return ColourMode::kXterm256;
  if (colours >= 16 && pairs > 128) return ColourMode::kAnsi16;
  if (colours >= 8 && pairs >= 64) return ColourMode::kAnsi8;
  return ColourMode::kMono;
}

int NearestXterm256(uint32_t rgb) {
  int best = 16;
  for (int n = 17; n < 256; ++n)
    if (Distance(XtermRgb(n), rgb) < Distance(XtermRgb(best), rgb)) best = n;
  return best;
}

CellStyle StyleFor(uint8_t attribute, ColourMode mode) {
  int fg = attribute & 15, bg = (attribute >> 4) & 7;
  CellStyle s;
  switch (mode) {
    case ColourMode::kXterm256:
    case ColourMode::kAnsi16:
      s.pair = WidePair(fg, bg);
      break;
    case ColourMode::kAnsi8:
      s = EightColourStyle(fg, bg);
      break;
    case ColourMode::kMono:
      s.reverse = bg != 0;
      s.bold = fg >= 8;
      s.blank = fg == bg;
      break;
  }
  return s;
}

// The nearest xterm colour of each VGA colour is looked for once, not once
// a pair: 256 searches of the palette were a tenth of the game's start.
std::vector<PairDefinition> PairTable(ColourMode mode) {
  int nearest[16] = {};
  if (mode == ColourMode::kXterm256)
    for (int c = 0; c < 16; ++c) nearest[c] = NearestXterm256(kVgaRgb[c]);
  std::vector<PairDefinition> pairs;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      if (mode == ColourMode::kXterm256)
        pairs.push_back({WidePair(fg, bg), nearest[fg], nearest[bg]});
      else if (mode == ColourMode::kAnsi16)
        pairs.push_back({WidePair(fg, bg), kDosToAnsi[fg & 7] + (fg & 8), kDosToAnsi[bg]});
      else if (mode == ColourMode::kAnsi8 && fg < 8 && (fg | bg) != 0)
        pairs.push_back({NarrowPair(fg, bg), kDosToAnsi[fg], kDosToAnsi[bg]});
    }
  }
  return pairs;
}

}  // namespace zorp
