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
  // Keys held with Ctrl that have codes of their own; no part of the game
  // acts on them (nor on Shift, Ctrl or Alt with F1..F10, below).
  kCtrlLeft = 0x73 * 256,
  kCtrlRight = 0x74 * 256,
  kCtrlEnd = 0x75 * 256,
  kCtrlPageDown = 0x76 * 256,
  kCtrlHome = 0x77 * 256,
  kCtrlPageUp = 0x84 * 256,
};

// Function key n (1..10) as a code.
constexpr int FKey(int n) { return (58 + n) * 256; }
// Function key n (1..10) held with Shift, Ctrl or Alt: scan codes 0x54..0x5D,
// 0x5E..0x67 and 0x68..0x71.
constexpr int ShiftFKey(int n) { return (0x53 + n) * 256; }
constexpr int CtrlFKey(int n) { return (0x5D + n) * 256; }
constexpr int AltFKey(int n) { return (0x67 + n) * 256; }
// Which function key (1..10) a code is, or 0.
constexpr int FKeyNumber(int code) {
  return (code >= kF1 && code <= kF10 && code % 256 == 0) ? code / 256 - 58 : 0;
}

// Alt+letter gives 256 times the letter's scan code.
int AltLetter(char letter);

}  // namespace zorp
