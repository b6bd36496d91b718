// Framed boxes, centred text and the pop-up text window.
#pragma once

#include <string>
#include <vector>

namespace zorp {

// An empty double-line box in the current colours; opens no layer.
void DrawDoubleBox(int top, int left, int bottom, int right);

// `text` loses its leading and trailing spaces (in place); the result pads
// it to `width`, the odd spare space on the right. Longer texts are not cut.
std::string CentreText(std::string& text, int width);

// A framed window of up to 11 lines centred on the screen; waits for any key
// and removes itself. An empty title centres the lines. A non-empty title or
// footer is itself changed: trailing spaces removed, one space appended.
void PopupText(const std::vector<std::string>& lines, std::string& title, std::string& footer,
               int fg, int bg);

}  // namespace zorp
