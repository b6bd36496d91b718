// The one UTF-8 decoder of the program: the terminal's key input, the
// screen files' art and the tests all read UTF-8 through it. Strict: a
// stray continuation byte, a lead without its continuations, an overlong
// form, a surrogate or a value beyond U+10FFFF is not a character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorp {

// The length of the character a byte opens: 1 for ASCII, 2 to 4 for a lead
// byte, 0 for a byte that cannot open one (a continuation, an overlong
// lead C0 or C1, a lead above F4).
size_t Utf8Length(uint8_t lead);

// The character that starts at `pos`. A malformed one is one byte long and
// not valid, so a reader can step over it and go on.
struct Utf8Char {
  char32_t codePoint;
  size_t length;
  bool valid;
};
Utf8Char DecodeUtf8At(std::string_view text, size_t pos);

}  // namespace zorp
