// The data folder from the environment.
#include "platform/datahome.h"

#include <cstdlib>

namespace zorp {

namespace {

// Null, empty and relative values all come back empty, so DataFolder needs one test to fall
// through to the next choice.
std::string Absolute(const char* value) {
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string DataFolder() {
  std::string base = Absolute(std::getenv("XDG_DATA_HOME"));
  if (base.empty()) {
    std::string home = Absolute(std::getenv("HOME"));
    if (home.empty()) return "";
    base = home + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // With trailing slashes gone, /data// gives /data/zorp.
  return base + "/zorp";
}

}  // namespace zorp
