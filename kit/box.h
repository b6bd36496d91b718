// Framed boxes, centred text and the pop-up text window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/colour.h"
#include "console/rect.h"

namespace zorp {

// An empty double-line box in the current colours, the cursor hidden;
// opens no layer.
void DrawDoubleBox(const Rect& box);

// `text` without its leading and trailing spaces, padded to `width`, the odd
// spare space on the right. Longer texts are not cut.
std::string CentreText(const std::string& text, int width);

// A framed window of up to 11 lines centred on the screen, the lines in
// `colours`, the frame white on their background; waits for any key (or
// runs `wait`, when given) and removes itself. An empty title centres the
// lines. A title or footer is laid over its border without its trailing
// spaces and with one space after; the key names in it can be clicked.
void PopupText(const std::vector<std::string>& lines, const std::string& title,
               const std::string& footer, Colours colours,
               const std::function<void()>& wait = {});

// The same window, which any key or button press closes; a left press on
// line k gives lineKeys[k] (0: none) as the key to act on once it is gone,
// every other way out 0.
int PopupLineKey(const std::vector<std::string>& lines, const std::vector<int>& lineKeys,
                 const std::string& title, const std::string& footer, Colours colours);

}  // namespace zorp
