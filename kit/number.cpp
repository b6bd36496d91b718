// Reading a typed field as a number, the way the game's questions read
// their answers: leading spaces are skipped, then the longest prefix that
// forms a decimal number (sign, digits, point, exponent) is taken; a text
// with no such prefix reads 0. "12abc" is 12, "1e" is 1, " -2.5e1x" is -25.
//
// The rounded reading goes half to even (2.5 -> 2, 9.6 -> 10) and clamps
// values beyond the 32-bit range to its ends, so an absurd answer like
// 1e30 is simply out of every range the game asks for.
#include "kit/number.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace zorp {

namespace {

size_t SkipDigits(const std::string& s, size_t i) {
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

// The end of the number that starts at `i`, or npos when no digit comes
// before the first character that cannot continue one.
size_t NumberEnd(const std::string& s, size_t i) {
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t digitsStart = i;
  i = SkipDigits(s, i);
  size_t intDigits = i - digitsStart;
  size_t fracDigits = 0;
  if (i < s.size() && s[i] == '.') {
    size_t after = SkipDigits(s, i + 1);
    fracDigits = after - (i + 1);
    if (intDigits + fracDigits > 0) i = after;
  }
  if (intDigits + fracDigits == 0) return std::string::npos;
  // An exponent counts only when digits follow it.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t end = SkipDigits(s, j);
    if (end > j) i = end;
  }
  return i;
}

// A number too large or too small for a double: infinity, or 0 when its
// exponent is negative.
double OutOfRange(const std::string& s, size_t start, size_t end) {
  size_t e = s.find_first_of("eE", start);
  return (e < end && s[e + 1] == '-') ? 0.0 : std::numeric_limits<double>::infinity();
}

}  // namespace

double ReadNumber(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  const size_t end = NumberEnd(text, start);
  if (end == std::string::npos) return 0;
  const bool negative = text[start] == '-';
  if (text[start] == '+' || text[start] == '-') ++start;  // from_chars takes no sign
  double value = 0;
  if (std::from_chars(text.data() + start, text.data() + end, value).ec ==
      std::errc::result_out_of_range)
    value = OutOfRange(text, start, end);
  return negative ? -value : value;
}

int32_t ReadRoundedNumber(const std::string& text) {
  const double rounded = std::nearbyint(ReadNumber(text));  // ties to even
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (std::isnan(rounded)) return 0;
  if (rounded <= kLow) return std::numeric_limits<int32_t>::min();
  if (rounded >= kHigh) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

}  // namespace zorp
