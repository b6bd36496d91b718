// Screen-file bytes of any shape load into one page and never beyond it.
#include <cstddef>
#include <cstdint>

#include "console/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static zorp::Page page;
  zorp::LoadScreenBytes(data, size, page);
  return 0;
}
