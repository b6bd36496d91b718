// How cells look on terminals of every kind: the colour of an attribute
// byte in each colour mode, and the narrow forms of the PC characters.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "terminal/colours.h"
#include "terminal/glyphs.h"

namespace zorp {
namespace {

// Worked out by hand from xterm's cube levels 0, 95, 135, 175, 215, 255
// and grey ramp 8 + 10k: the VGA 0xAA level is nearest 175, 0x55 nearest 95.
TEST(Colours, VgaPaletteOnXterm256) {
  const int kExpected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (int n = 0; n < 16; ++n) EXPECT_EQ(NearestXterm256(kVgaRgb[n]), kExpected[n]) << "colour " << n;
  EXPECT_NE(NearestXterm256(kVgaRgb[6]), NearestXterm256(kVgaRgb[14])) << "brown is not yellow";
}

TEST(Colours, ModeFollowsWhatTheTerminalHas) {
  struct {
    bool has;
    int colours, pairs;
    ColourMode mode;
  } const kCases[] = {
      {true, 256, 65536, ColourMode::kXterm256},  // xterm-256color, tmux-256color
      {true, 16, 256, ColourMode::kAnsi16},
      {true, 8, 64, ColourMode::kAnsi8},          // xterm, linux, screen
      {true, 256, 64, ColourMode::kAnsi8},        // colours without the pairs for them
      {true, 8, 32, ColourMode::kMono},
      {false, 0, 0, ColourMode::kMono},           // vt100
  };
  for (const auto& c : kCases)
    EXPECT_EQ(ChooseColourMode(c.has, c.colours, c.pairs), c.mode) << c.colours << " colours, " << c.pairs;
}

// What an attribute ends up as on the terminal: its pair's colours and bold.
struct Drawn {
  int fg, bg;
  bool bold;
  bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Drawn& d) {
  return os << "fg " << d.fg << " bg " << d.bg << (d.bold ? " bold" : "");
}

Drawn Draw(uint8_t attribute, ColourMode mode) {
  std::map<int, PairDefinition> pairs;
  for (const PairDefinition& p : PairTable(mode)) pairs[p.pair] = p;
  CellStyle s = StyleFor(attribute, mode);
  auto it = pairs.find(s.pair);
  if (it == pairs.end()) return {-1, -1, s.bold};
  return {it->second.fg, it->second.bg, s.bold};
}

TEST(Colours, DosColoursInAnsiOrder) {
  struct {
    uint8_t attribute;
    ColourMode mode;
    Drawn drawn;
  } const kCases[] = {
      {0x14, ColourMode::kAnsi8, {1, 4, false}},    // red on blue: ANSI red 1 on ANSI blue 4
      {0x36, ColourMode::kAnsi8, {3, 6, false}},    // brown on cyan: ANSI yellow 3 on cyan 6
      {0x4F, ColourMode::kAnsi8, {7, 1, true}},     // bright white on red: bold white
      {0x1E, ColourMode::kAnsi8, {3, 4, true}},     // yellow on blue: bold brown
      {0x78, ColourMode::kAnsi8, {0, 7, true}},     // dark grey on grey: bold black
      {0x1E, ColourMode::kAnsi16, {11, 4, false}},  // yellow on blue
      {0x09, ColourMode::kAnsi16, {12, 0, false}},  // light blue on black
      {0x06, ColourMode::kXterm256, {130, 16, false}},
      {0x4F, ColourMode::kXterm256, {231, 124, false}},
      {0x8E, ColourMode::kAnsi16, {11, 0, false}},  // blink is not drawn
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Draw(c.attribute, c.mode), c.drawn) << "attribute " << std::hex << int(c.attribute);
}

TEST(Colours, EightColourTerminalsNeverNeedPairZero) {
  std::set<int> numbers;
  for (const PairDefinition& p : PairTable(ColourMode::kAnsi8)) {
    EXPECT_GT(p.pair, 0);
    EXPECT_LT(p.pair, 64);
    EXPECT_TRUE(numbers.insert(p.pair).second) << "pair " << p.pair << " defined twice";
  }
  for (int a = 0; a < 256; ++a) {
    CellStyle s = StyleFor(static_cast<uint8_t>(a), ColourMode::kAnsi8);
    EXPECT_TRUE(numbers.count(s.pair)) << "attribute " << a << " uses undefined pair " << s.pair;
  }
  CellStyle hidden = StyleFor(0x00, ColourMode::kAnsi8);
  EXPECT_TRUE(hidden.blank) << "black on black shows as blanks on black";
  EXPECT_EQ(Draw(0x00, ColourMode::kAnsi8).bg, 0);
  CellStyle grey = StyleFor(0x08, ColourMode::kAnsi8);
  EXPECT_FALSE(grey.blank) << "dark grey on black must stay visible";
}

TEST(Colours, SixteenColourModesGiveEveryAttributeItsOwnPair) {
  for (ColourMode mode : {ColourMode::kAnsi16, ColourMode::kXterm256}) {
    std::set<int> used;
    for (int a = 0; a < 128; ++a) used.insert(StyleFor(static_cast<uint8_t>(a), mode).pair);
    EXPECT_EQ(used.size(), 128u);
    EXPECT_EQ(used.count(0), 0u);
    EXPECT_EQ(PairTable(mode).size(), 128u);
  }
}

TEST(Colours, MonochromeUsesReverseAndBold) {
  CellStyle menu = StyleFor(0x3F, ColourMode::kMono);  // bright white on cyan
  EXPECT_TRUE(menu.reverse);
  EXPECT_TRUE(menu.bold);
  CellStyle plain = StyleFor(0x07, ColourMode::kMono);
  EXPECT_FALSE(plain.reverse || plain.bold || plain.blank);
}

TEST(NarrowGlyphs, BoxPiecesByShape) {
  struct {
    uint8_t c;
    char line, ascii;
  } const kCases[] = {
      {196, 'q', '-'}, {205, 'q', '='}, {179, 'x', '|'}, {186, 'x', '|'},  // ─ ═ │ ║
      {218, 'l', '+'}, {201, 'l', '+'}, {213, 'l', '+'}, {214, 'l', '+'},  // ┌ ╔ ╒ ╓
      {191, 'k', '+'}, {187, 'k', '+'}, {184, 'k', '+'}, {183, 'k', '+'},  // ┐ ╗ ╕ ╖
      {192, 'm', '+'}, {200, 'm', '+'}, {212, 'm', '+'}, {211, 'm', '+'},  // └ ╚ ╘ ╙
      {217, 'j', '+'}, {188, 'j', '+'}, {190, 'j', '+'}, {189, 'j', '+'},  // ┘ ╝ ╛ ╜
      {195, 't', '+'}, {204, 't', '+'}, {198, 't', '+'}, {199, 't', '+'},  // ├ ╠ ╞ ╟
      {180, 'u', '+'}, {185, 'u', '+'}, {181, 'u', '+'}, {182, 'u', '+'},  // ┤ ╣ ╡ ╢
      {194, 'w', '+'}, {203, 'w', '+'}, {209, 'w', '+'}, {210, 'w', '+'},  // ┬ ╦ ╤ ╥
      {193, 'v', '+'}, {202, 'v', '+'}, {207, 'v', '+'}, {208, 'v', '+'},  // ┴ ╩ ╧ ╨
      {197, 'n', '+'}, {206, 'n', '+'}, {215, 'n', '+'}, {216, 'n', '+'},  // ┼ ╬ ╫ ╪
      {176, 'a', ':'}, {177, 'a', '#'}, {178, 'a', '#'}, {219, '0', '#'},  // ░ ▒ ▓ █
  };
  for (const auto& c : kCases) {
    NarrowGlyph g = NarrowGlyphFor(c.c);
    EXPECT_EQ(g.lineDrawing, c.line) << "character " << int(c.c);
    EXPECT_EQ(g.ascii, c.ascii) << "character " << int(c.c);
  }
}

TEST(NarrowGlyphs, OtherCharactersAsNearestAscii) {
  struct {
    uint8_t c;
    char line, ascii;
  } const kCases[] = {
      {'A', 0, 'A'},   {'~', 0, '~'},    {130, 0, 'e'},    {129, 0, 'u'},  // é ü
      {154, 0, 'U'},   {156, '}', 'L'},  {225, 0, 'B'},    {227, '{', 'p'},  // Ü £ ß π
      {24, '-', '^'},  {25, '.', 'v'},   {17, ',', '<'},   {16, '+', '>'},  // ↑ ↓ ◄ ►
      {4, '`', '*'},   {248, 'f', '\''}, {241, 'g', '+'},  {254, '0', '#'},  // ♦ ° ± ■
      {1, 0, 'o'},     {127, 0, '^'},    {171, 0, '%'},    {174, 0, '<'},  // ☺ ⌂ ½ «
  };
  for (const auto& c : kCases) {
    NarrowGlyph g = NarrowGlyphFor(c.c);
    EXPECT_EQ(g.lineDrawing, c.line) << "character " << int(c.c);
    EXPECT_EQ(g.ascii, c.ascii) << "character " << int(c.c);
  }
}

// Blanks stay blank (0, space, no-break space); nothing else may vanish.
TEST(NarrowGlyphs, NothingVisibleBecomesBlank) {
  for (int c = 0; c < 256; ++c) {
    char a = NarrowGlyphFor(static_cast<uint8_t>(c)).ascii;
    if (c == 0 || c == ' ' || c == 255) {
      EXPECT_EQ(a, ' ') << "character " << c;
    } else {
      EXPECT_TRUE(a > ' ' && a < 127) << "character " << c << " gives " << int(a);
    }
  }
}

}  // namespace
}  // namespace zorp
