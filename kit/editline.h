// The fixed-width line input field.
#pragma once

#include <cstdint>
#include <string>

namespace zorp {

// Edits `text` in place at the cursor position; its length never changes.
// A colour of 0 makes both the defaults 7 on 1 (written back). True when
// the field was left with Enter, false with Esc (the edits stay either way).
bool EditLine(std::string& text, int16_t& fg, int16_t& bg);

}  // namespace zorp
