// The one box for errors, one-key questions (prompts) and timed notices.
#pragma once

#include <string>

namespace zorp {

enum class MessageKind { kNotice, kError, kPrompt };

// Shows the box until it ends: an error at any key, a prompt at the key
// that answers it, a notice after its display time or at a key. Gives back
// the prompt's key, 0 for the other kinds.
int MessageBox(MessageKind kind, const std::string& text);

// The text as the box shows it (trimmed, odd width of 27 to 75), with the
// display time of a notice, for the box and for tests.
struct PreparedText {
  std::string text;
  double seconds;  // display time of a notice
};
PreparedText PrepareMessage(const std::string& text);

}  // namespace zorp
