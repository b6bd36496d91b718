// The one box for errors ("ERROR:"), one-key questions ("PRMPT:") and
// timed notices (any other text).
#pragma once

#include <cstdint>
#include <string>

namespace zorp {

// A prompt box writes the key's code to `answer`; the others leave it alone.
void MessageBox(const std::string& text, int16_t& answer);
void MessageBox(const std::string& text);

// The text as the box shows it (prefix gone, odd width of 27 to 75), with
// the kind and the display time of a notice, for the box and for tests.
enum class BoxKind { kError, kPrompt, kNotice };
struct PreparedText {
  BoxKind kind;
  std::string text;
  double seconds;  // display time of a notice
};
PreparedText PrepareMessage(const std::string& text);

}  // namespace zorp
