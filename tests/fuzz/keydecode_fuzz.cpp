// Any byte stream from the terminal, arriving in any pieces at any times,
// decodes to valid key codes and clicks without crashing or growing without
// bound, and nothing is left waiting on time once settled (a mouse report
// cut short may wait for its rest, with no deadline).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "terminal/keydecode.h"

namespace {

void CheckEvents(zorp::KeyDecoder& decoder) {
  for (zorp::InputEvent e = decoder.Next(); !e.empty(); e = decoder.Next()) {
    const int code = e.key;
    if (e.click && code != 0) std::abort();
    if (code < 0 || code > 0xFFFF || (code > 255 && code % 256 != 0)) std::abort();
  }
}

}  // namespace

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
    CheckEvents(decoder);
  }
  decoder.Expire(now + 1);
  CheckEvents(decoder);
  if (decoder.deadline() != std::numeric_limits<double>::infinity()) std::abort();
  return 0;
}
