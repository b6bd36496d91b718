// The sixteen text colours on whatever colours the terminal has.
//
// Four ways, best first:
//   kXterm256  the nearest xterm-256 colours to the VGA palette (from the
//              colour cube and grey ramp, never 0-15, whose look depends on
//              the user's theme), so brown stays brown; 16 x 8 pairs
//   kAnsi16    the sixteen ANSI colours in DOS order; 16 x 8 pairs
//   kAnsi8     eight ANSI colours, bold for the bright foregrounds; 8 x 8
//              pairs, where pair 0 is fixed by the terminal, so black on
//              black is drawn as blanks on a black background instead
//   kMono      no colours: reverse video for a coloured background, bold
//              for a bright foreground
// Blink (attribute bit 7) is not drawn.
#pragma once

#include <cstdint>
#include <vector>

namespace zorp {

enum class ColourMode { kMono, kAnsi8, kAnsi16, kXterm256 };

ColourMode ChooseColourMode(bool hasColours, int colours, int pairs);

// The VGA text palette, 0xRRGGBB, in colour-number order.
extern const uint32_t kVgaRgb[16];

// The xterm-256 colour (16-255) closest to `rgb`.
int NearestXterm256(uint32_t rgb);

// How the cells of one attribute byte are drawn.
struct CellStyle {
  int pair = 0;          // colour pair number; 0 = the terminal's own colours
  bool bold = false;
  bool dim = false;
  bool reverse = false;
  bool blank = false;    // draw a space whatever the character
};

CellStyle StyleFor(uint8_t attribute, ColourMode mode);

// The colour pairs a mode needs: pair number and the terminal's foreground
// and background colour numbers. Never pair 0.
struct PairDefinition {
  int pair, fg, bg;
};
std::vector<PairDefinition> PairTable(ColourMode mode);

}  // namespace zorp
