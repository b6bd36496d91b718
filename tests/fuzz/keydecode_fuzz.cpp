// Any byte stream from the terminal, arriving in any pieces at any times,
// decodes to valid key codes without crashing or growing without bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "terminal/keydecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::KeyDecoder decoder;
  double now = 0;
  for (size_t i = 0; i < size; ++i) {
    // a byte with the top bits 0xF8 is taken as a pause between reads
    if ((data[i] & 0xF8) == 0xF8 && i + 1 < size) {
      now += (data[++i] % 100) * 0.001;
      decoder.Expire(now);
      continue;
    }
    decoder.Feed(data[i], now);
    if (decoder.queued() > zorp::KeyDecoder::kMaxQueued) std::abort();
    while (int code = decoder.Pop())
      if (code < 0 || code > 0xFFFF || (code > 255 && code % 256 != 0)) std::abort();
  }
  decoder.Expire(now + 1);
  while (decoder.Pop() != 0) {
  }
  if (decoder.pending()) std::abort();
  return 0;
}
