// The keyboard side of the terminal: raw bytes from standard input, taken
// only when the game can use them, turned into key codes by the decoder.
// One wait blocks in ppoll on the input and the signals' wake-up pipe until
// bytes come, a signal comes, or the deadline passes: no busy waiting.
#pragma once

#include "terminal/keydecode.h"

namespace zorp {

class KeyReader {
 public:
  // Blocks until the input has bytes, a signal came, or `until` (monotonic
  // seconds) passed; reads what came. False for a time-out. With `takeInput`
  // false only a signal ends the wait early (the bytes stay queued).
  bool Wait(double until, bool takeInput);
  KeyDecoder& decoder() { return decoder_; }
  // Reads what the input holds now, without waiting, and drops the clicks
  // among it and those decoded before; the keys stay queued.
  void TakeWaitingDroppingClicks();

 private:
  void ReadInput();
  KeyDecoder decoder_;
};

}  // namespace zorp
