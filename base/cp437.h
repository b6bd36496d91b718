// Code page 437, the PC character set, to and from Unicode.
#pragma once

#include <string>

namespace zorp {

extern const char32_t kCp437ToUnicode[256];

std::string Cp437ToUtf8(unsigned char c);
void AppendUtf8(std::string& out, char32_t cp);
// The byte for a code point, or -1 when code page 437 has no such glyph.
int UnicodeToCp437(char32_t cp);
// Text written in glyphs (UTF-8) as code-page-437 bytes; an unknown glyph
// or a malformed byte becomes '?'.
std::string Utf8ToCp437(const std::string& utf8);

}  // namespace zorp
