// Any music string parses into items with sane frequencies and durations,
// and stops cleanly at a bad command.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sound/musicparse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static zorp::MusicState state;  // carries over between strings, as in the game
  std::string text(reinterpret_cast<const char*>(data), size);
  zorp::ParsedMusic parsed = zorp::ParseMusic(text, state);
  if (parsed.stoppedAt > text.size()) std::abort();
  for (const zorp::MusicItem& item : parsed.items) {
    if (item.hz < 0 || item.hz > 8372) std::abort();  // O6 B+ reaches the next C
    if (!(item.seconds >= 0) || item.seconds > 240.0 / 32 * 2) std::abort();
  }
  if (state.tempo < 32 || state.tempo > 255 || state.length < 1 || state.length > 64 ||
      state.octave < 0 || state.octave > 6)
    std::abort();
  return 0;
}
