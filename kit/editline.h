// The fixed-width line input field.
#pragma once

#include <string>

#include "console/colour.h"

namespace zorp {

// What the field holds when it was left, and how: with Enter (entered) or
// with Esc (not entered; the edits are kept either way).
struct EditedLine {
  std::string text;
  bool entered;
};

// Edits `text` at the print position; its length never changes. A colour
// of 0 (either one) draws the field in the defaults, light grey on blue.
EditedLine EditLine(std::string text, Colours colours);

}  // namespace zorp
