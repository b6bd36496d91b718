// The fields of a mouse report (see mousereport.h). The button number
// holds the button in its low two bits, 64 for the wheel and 128 for the
// extra buttons, and the keys held and movement as bits of their own.
#include "terminal/mousereport.h"

#include <algorithm>
#include <array>

namespace zorp {

namespace {

constexpr int kShiftBit = 4, kAltBit = 8, kCtrlBit = 16, kMotionBit = 32;
constexpr int kButtonBits = 3 | 64 | 128;
constexpr int kLegacyBias = 32;  // the legacy form sends every field as 32 + value
constexpr int kLargestField = 100000;  // far past any window; keeps the sum in range

// The buttons by their number (the bits of kButtonBits).
struct ButtonCode {
  int code;
  Button button;
};
constexpr ButtonCode kButtons[] = {
    {0, Button::kLeft},      {1, Button::kMiddle},    {2, Button::kRight}, {3, Button::kNone},
    {64, Button::kWheelUp},  {65, Button::kWheelDown},  // 66, 67: the wheel sideways, as kOther
};

Click FromButtonNumber(int b, int x, int y) {
  Click c;
  c.button = Button::kOther;
  for (const ButtonCode& code : kButtons)
    if (code.code == (b & kButtonBits)) c.button = code.button;
  c.kind = (b & kMotionBit) ? ClickKind::kDrag : ClickKind::kPress;
  c.shift = (b & kShiftBit) != 0;
  c.alt = (b & kAltBit) != 0;
  c.ctrl = (b & kCtrlBit) != 0;
  c.col = x;
  c.row = y;
  return c;
}

// Three decimal numbers separated by ';', or nothing.
std::optional<std::array<int, 3>> ThreeNumbers(std::string_view fields) {
  std::array<int, 3> n{0, 0, 0};
  size_t i = 0;
  bool digits = false;
  for (char ch : fields) {
    if (ch == ';') {
      if (!digits || ++i == n.size()) return std::nullopt;
      digits = false;
    } else if (ch >= '0' && ch <= '9') {
      n[i] = std::min(n[i] * 10 + (ch - '0'), kLargestField);
      digits = true;
    } else {
      return std::nullopt;
    }
  }
  if (i != n.size() - 1 || !digits) return std::nullopt;
  return n;
}

}  // namespace

std::optional<Click> SgrReport(std::string_view fields, char final) {
  if (final != 'M' && final != 'm') return std::nullopt;
  const std::optional<std::array<int, 3>> n = ThreeNumbers(fields);
  if (!n) return std::nullopt;
  Click c = FromButtonNumber((*n)[0], (*n)[1], (*n)[2]);
  if (final == 'm') c.kind = ClickKind::kRelease;
  return c;
}

// A release comes as button 3, which names no button.
Click LegacyReport(unsigned char b, unsigned char x, unsigned char y) {
  Click c = FromButtonNumber(b - kLegacyBias, x - kLegacyBias, y - kLegacyBias);
  if (c.button == Button::kNone && c.kind == ClickKind::kPress) c.kind = ClickKind::kRelease;
  return c;
}

}  // namespace zorp
