// Any bytes as a saved game: refused with a reason, or taken as a game that
// the checks pass and that, written and read again, is the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "saves/savefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zorp;
  const SaveParse parsed = ParseSave(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.game) {
    if (parsed.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (!GameFault(*parsed.game).empty()) std::abort();
  const SaveParse again = ParseSave(SaveText(*parsed.game));
  if (!again.game || !(*again.game == *parsed.game)) std::abort();
  return 0;
}
