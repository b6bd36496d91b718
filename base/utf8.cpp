// The UTF-8 decoder.
#include "base/utf8.h"

namespace zorp {

namespace {

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// The smallest code point each length may carry: anything less is overlong.
constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};

bool Allowed(char32_t cp, size_t length) {
  return cp >= kLeast[length] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

}  // namespace

size_t Utf8Length(uint8_t b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

Utf8Char DecodeUtf8At(std::string_view text, size_t pos) {
  const Utf8Char invalid{U'\uFFFD', 1, false};
  if (pos >= text.size()) return invalid;
  const auto lead = static_cast<uint8_t>(text[pos]);
  const size_t length = Utf8Length(lead);
  // The bounds check here lets the loop index the following bytes unguarded; a character cut off
  // by the end of the text is invalid.
  if (length == 0 || pos + length > text.size()) return invalid;
  // The mask keeps 5, 4 or 3 payload bits for lengths 2, 3 and 4; at length 1 it would drop bit 6,
  // so ASCII is taken whole.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[pos + k]);
    if (!IsContinuation(next)) return invalid;
    // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Lead and continuation tests still pass E0 80 80 (0, overlong) and F4 90 80 80 (0x110000).
  if (!Allowed(cp, length)) return invalid;
  return {cp, length, true};
}

}  // namespace zorp
