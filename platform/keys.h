// Key codes: a character key gives its code-page-437 code (1-255), an
// extended key 256 times its PC scan code, so the low byte is 0.
#pragma once

namespace zorp {

enum Key : int {
  kNoKey = 0,
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kCtrlQ = 17,
  kCtrlS = 19,
  kEsc = 27,
  kF1 = 59 * 256,    // 15104; F2..F10 follow at 60..68 * 256
  kF10 = 68 * 256,   // 17408
  kHome = 0x47 * 256,   // 18176
  kUp = 0x48 * 256,     // 18432
  kPageUp = 0x49 * 256,
  kLeft = 0x4B * 256,   // 19200
  kRight = 0x4D * 256,  // 19712
  kEnd = 0x4F * 256,    // 20224
  kDown = 0x50 * 256,   // 20480
  kPageDown = 0x51 * 256,
  kInsert = 0x52 * 256,  // 20992
  kDelete = 0x53 * 256,  // 21248
};

// Function key n (1..10) as a code.
constexpr int FKey(int n) { return (58 + n) * 256; }
// Which function key (1..10) a code is, or 0.
constexpr int FKeyNumber(int code) {
  return (code >= kF1 && code <= kF10 && code % 256 == 0) ? code / 256 - 58 : 0;
}

// Alt+letter gives 256 times the letter's scan code.
int AltLetter(char letter);

}  // namespace zorp
