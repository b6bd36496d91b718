// Code-page-437 characters on a terminal that cannot show their Unicode
// glyphs (a non-UTF-8 locale, a glyph the locale has no single-column form
// for): the lines and corners of boxes through the terminal's line-drawing
// set, the rest as the nearest ASCII character. Never a blank for a
// character that is not blank.
#pragma once

#include <cstdint>

namespace zorp {

struct NarrowGlyph {
  char lineDrawing;  // the VT100 line-drawing letter (curses ACS_ index), 0 for none
  char ascii;        // printable ASCII, used when there is no line-drawing form
};

NarrowGlyph NarrowGlyphFor(uint8_t cp437);

// Whether the locale's character set is UTF-8, and whether it can write
// the character `cp` in one column.
bool LocaleIsUtf8();
bool LocaleCanShow(char32_t cp);

}  // namespace zorp
