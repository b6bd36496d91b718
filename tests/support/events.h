// Keys and clicks as a failing check prints them.
#pragma once

#include <ostream>

#include "platform/platform.h"

namespace zorp {

inline void PrintTo(const InputEvent& e, std::ostream* os) {
  if (!e.click) {
    *os << "key " << e.key;
    return;
  }
  const Click& c = *e.click;
  *os << "click of button " << static_cast<int>(c.button) << ", kind " << static_cast<int>(c.kind) << ", at row "
      << c.row << " column " << c.col;
}

}  // namespace zorp
