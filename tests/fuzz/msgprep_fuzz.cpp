// Any message text prepares to an odd width of 27 to 75 with a display
// time of at least 1.5 seconds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/msgbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  zorp::PreparedText p = zorp::PrepareMessage(text);
  size_t w = p.text.size();
  if (w < 27 || w > 75 || w % 2 == 0) std::abort();
  if (!(p.seconds >= 1.5)) std::abort();
  return 0;
}
