// A film of the screen for dialogue tests: every distinct picture the
// player was shown, and which picture was up when each key arrived. It sits
// between the program and the headless display and keys, so scripts are
// still written with `keys.Press(...)`.
#pragma once

#include <string>
#include <vector>

#include "support/fixture.h"

namespace zorp::test {

class Film : public Display, public KeyInput {
 public:
  explicit Film(Headless& sys) : sys_(sys) {
    InstallPlatform({this, this, &sys.clock, &sys.audio});
  }
  void Present(const Console& console) override {
    sys_.display.Present(console);
    const Page& page = console.page(console.shown());
    if (frames.empty() || frames.back().bytes != page.bytes) frames.push_back(page);
  }
  InputEvent Read(double deadline, bool wanted) override {
    InputEvent event = sys_.keys.Read(deadline, wanted);
    if (!event.empty()) keyFrames.push_back(frames.size() - 1);
    return event;
  }
  // The picture on the screen when the i-th key of the script (from 0) arrived.
  const Page& AtKey(size_t i) const {
    static const Page kNone{};
    return i < keyFrames.size() ? frames[keyFrames[i]] : kNone;
  }
  // Whether any picture showed `text` at (row, col).
  bool Showed(int row, int col, const std::string& text) const {
    for (const Page& p : frames)
      if (Shows(p, row, col, text)) return true;
    return false;
  }
  // Whether `page` holds `text` (UTF-8 glyphs) at (row, col).
  static bool Shows(const Page& page, int row, int col, const std::string& text) {
    const std::string bytes = Utf8ToCp437(text);
    const int right = col + static_cast<int>(bytes.size()) - 1;
    return right <= kCols && Dump(page, row, col, row, right) == text;
  }

  std::vector<Page> frames;
  std::vector<size_t> keyFrames;

 private:
  Headless& sys_;
};

}  // namespace zorp::test
