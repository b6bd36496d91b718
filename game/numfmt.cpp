// Number patterns: fields of "#" (and "," between them) filled right-aligned.
#include "game/numfmt.h"

#include <vector>

namespace zorp {

namespace {

struct Field {
  size_t width = 0;     // positions, "#" and "," alike
  bool commas = false;  // thousands separators wanted
};

// The digits of |n| with a comma between every three when asked for.
std::string Digits(int64_t n, bool commas) {
  uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::string plain = std::to_string(magnitude);
  if (!commas) return plain;
  std::string out;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (i > 0 && (plain.size() - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  return out;
}

std::string FillField(const Field& field, int64_t n) {
  std::string text = (n < 0 ? "-" : "") + Digits(n, field.commas);
  if (text.size() > field.width) return "%" + text;
  return std::string(field.width - text.size(), ' ') + text;
}

// The field starting at `pattern[at]` (a "#"); `at` moves past it. A comma
// belongs to the field only when a "#" follows it.
Field ScanField(const std::string& pattern, size_t& at) {
  Field field;
  while (at < pattern.size()) {
    char c = pattern[at];
    bool commaInside = c == ',' && at + 1 < pattern.size() && pattern[at + 1] == '#';
    if (c != '#' && !commaInside) break;
    if (c == ',') field.commas = true;
    ++field.width;
    ++at;
  }
  return field;
}

}  // namespace

std::string FormatUsing(const std::string& pattern, std::initializer_list<int64_t> numbers) {
  std::string out;
  auto next = numbers.begin();
  size_t at = 0;
  while (at < pattern.size()) {
    if (pattern[at] != '#') {
      out += pattern[at++];
      continue;
    }
    Field field = ScanField(pattern, at);
    int64_t n = next != numbers.end() ? *next++ : 0;
    out += FillField(field, n);
  }
  return out;
}

std::string FormatNumber(const std::string& pattern, int64_t number) {
  return FormatUsing(pattern, {number});
}

}  // namespace zorp
