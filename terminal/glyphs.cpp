// The narrow-terminal forms of code page 437, as tables, and what the
// locale can show.
//
// Box pieces map by shape: double and mixed lines become the single-line
// piece with the same arms (the line-drawing set has no double lines).
// Line-drawing letters: q ─, x │, l ┌, k ┐, m └, j ┘, t ├, u ┤, v ┴, w ┬,
// n ┼, a ▒, 0 █, ` ♦, f °, g ±, ~ ·, , ←, + →, - ↑, . ↓, y ≤, z ≥, { π, } £.
#include "terminal/glyphs.h"

#include <langinfo.h>

#include <climits>
#include <cstring>
#include <cwchar>

namespace zorp {

namespace {

// 176-223: shades, box pieces and blocks.
constexpr char kBoxLetter[48 + 1] =
    "aaaxuuukkuxkjjjk"   // 176-191 ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
    "mvwtqnttmlvwtqnv"   // 192-207 └┴┬├─┼╞╟╚╔╩╦╠═╬╧
    "vwwmmllnnjl00000";  // 208-223 ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
constexpr char kBoxAscii[48 + 1] =
    ":##|++++++|+++++"   // 176-191
    "++++-++++++++=++"   // 192-207
    "+++++++++++#####";  // 208-223

// 0-127: 0-31 and 127 are the picture characters of the PC set.
constexpr char kLowAscii[32 + 1] = " oo*****#o#mfdd*><|!PS-|^v><L-^v";

// 128-175 and 224-255: letters and symbols.
constexpr char kHighAscii[48 + 1] = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";
constexpr char kTopAscii[32 + 1] = "aBGpEsutOOOd8oen=+><()/~'..vn2# ";

// Line-drawing letters for single characters outside the box range.
char SymbolLetter(uint8_t c) {
  switch (c) {
    case 4: return '`';              // ♦
    case 7: case 249: case 250: return '~';  // • ∙ ·
    case 16: case 26: return '+';    // ► →
    case 17: case 27: return ',';    // ◄ ←
    case 24: case 30: return '-';    // ↑ ▲
    case 25: case 31: return '.';    // ↓ ▼
    case 156: return '}';            // £
    case 227: return '{';            // π
    case 241: return 'g';            // ±
    case 242: return 'z';            // ≥
    case 243: return 'y';            // ≤
    case 248: return 'f';            // °
    case 254: return '0';            // ■
    default: return 0;
  }
}

}  // namespace

NarrowGlyph NarrowGlyphFor(uint8_t c) {
  if (c >= 176 && c <= 223) return {kBoxLetter[c - 176], kBoxAscii[c - 176]};
  char ascii;
  if (c < 32) ascii = kLowAscii[c];
  else if (c == 127) ascii = '^';  // ⌂
  else if (c < 128) ascii = static_cast<char>(c);
  else if (c < 176) ascii = kHighAscii[c - 128];
  else ascii = kTopAscii[c - 224];
  return {SymbolLetter(c), ascii};
}

bool LocaleIsUtf8() {
  const char* set = nl_langinfo(CODESET);
  return set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
}

bool LocaleCanShow(char32_t cp) {
  char buf[MB_LEN_MAX];
  std::mbstate_t state{};
  wchar_t wc = static_cast<wchar_t>(cp);
  return std::wcrtomb(buf, wc, &state) != static_cast<size_t>(-1) && wcwidth(wc) == 1;
}

}  // namespace zorp
