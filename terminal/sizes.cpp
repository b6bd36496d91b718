// The window's size: clamped for curses, checked in the environment, and
// the notice for a window too small.
#include "terminal/sizes.h"

#include <errno.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace zorp {

WindowSize ReportedSize(int fd) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return {ws.ws_col, ws.ws_row};
}

WindowSize Believed(WindowSize reported) {
  return {std::min(reported.cols, kLargestSide), std::min(reported.rows, kLargestSide)};
}

// Only a plain number is taken by curses (anything else it ignores), so
// only a plain number too large is refused.
std::string SizeSettingFault() {
  for (const char* name : {"LINES", "COLUMNS"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(value, &end, 10);
    bool tooLarge = (errno == ERANGE && n > 0) || n > kLargestSide;
    if (*end == '\0' && tooLarge)
      return std::string("zorp: ") + name + "=" + value + " is more than the game can use (" +
             std::to_string(kLargestSide) + " at most)";
  }
  return "";
}

StartSizeLimit::StartSizeLimit(WindowSize reported)
    : cols_(reported.cols > kLargestSide && std::getenv("COLUMNS") == nullptr),
      rows_(reported.rows > kLargestSide && std::getenv("LINES") == nullptr) {
  std::string largest = std::to_string(kLargestSide);
  if (cols_) setenv("COLUMNS", largest.c_str(), 1);
  if (rows_) setenv("LINES", largest.c_str(), 1);
}

StartSizeLimit::~StartSizeLimit() {
  if (cols_) unsetenv("COLUMNS");
  if (rows_) unsetenv("LINES");
}

namespace {

constexpr char kGlue = '~';  // a space that keeps its words on one line where they fit

// The notice, longest form first; the key words come first in the short ones.
std::vector<std::vector<std::string>> NoticeForms(WindowSize reported) {
  std::string size = std::to_string(reported.cols) + "~x~" + std::to_string(reported.rows);
  return {
      {"ZORP needs a window of at least 80~x~25.", "This window is " + size + ".",
       "Please make it larger; the game waits."},
      {"80~x~25 needed; this window is " + size + "."},
      {"80~x~25 needed"},
      {"80 x 25"},  // at last apart
      {"80x25"},
  };
}

std::vector<std::string> SplitAt(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, at);) parts.push_back(part);
  return parts;
}

// The words of `sentence` for lines `width` wide: a glued word stays whole
// where it fits, else comes apart at its glue (and `*broken` is set); a
// word still too long is cut.
std::vector<std::string> Words(const std::string& sentence, size_t width, bool* broken) {
  std::vector<std::string> words;
  for (const std::string& word : SplitAt(sentence, ' ')) {
    std::string shown = word;
    std::replace(shown.begin(), shown.end(), kGlue, ' ');
    if (shown.size() <= width) {
      words.push_back(shown);
      continue;
    }
    *broken = *broken || shown.find(' ') != std::string::npos;
    for (const std::string& part : SplitAt(word, kGlue))
      for (size_t at = 0; at < part.size(); at += width) words.push_back(part.substr(at, width));
  }
  return words;
}

std::vector<std::string> Wrapped(const std::string& sentence, size_t width, bool* broken) {
  std::vector<std::string> lines;
  for (const std::string& word : Words(sentence, width, broken)) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= width)
      lines.back() += " " + word;
    else
      lines.push_back(word);
  }
  return lines;
}

// The side as the notice tells it: as reported where curses was told less
// for want of room, else as curses has it (which may come from LINES or
// COLUMNS rather than from the window).
int ShownSide(int believed, int reported) {
  return believed == kLargestSide && reported > believed ? reported : believed;
}

}  // namespace

// The first form that fits without coming apart at its glue, else the
// beginning of the last.
std::vector<std::string> SizeNoticeLines(WindowSize room, WindowSize reported) {
  size_t width = static_cast<size_t>(std::max(room.cols, 1)), height = static_cast<size_t>(std::max(room.rows, 1));
  WindowSize shown{ShownSide(room.cols, reported.cols), ShownSide(room.rows, reported.rows)};
  std::vector<std::string> lines;
  for (const std::vector<std::string>& form : NoticeForms(shown)) {
    lines.clear();
    bool broken = false;
    for (const std::string& sentence : form)
      for (const std::string& line : Wrapped(sentence, width, &broken)) lines.push_back(line);
    if (lines.size() <= height && !broken) return lines;
  }
  lines.resize(height);  // not even "80x25" fits: its beginning
  return lines;
}

}  // namespace zorp
