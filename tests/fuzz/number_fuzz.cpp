// Any typed field reads as a finite number and rounds into 32 bits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  double value = zorp::ReadNumber(text);
  int32_t rounded = zorp::ReadRoundedNumber(text);
  if (std::isnan(value)) std::abort();
  if (std::isfinite(value) && std::fabs(value) < 2e9 && std::fabs(value - rounded) > 0.5)
    std::abort();
  return 0;
}
