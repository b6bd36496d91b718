// Shared test support.
#include "support/fixture.h"

#include <cstdio>

#include "base/cp437.h"
#include "sound/music.h"

namespace zorp::test {

namespace {
// Throwing unwinds the stack back to the test, so a handler that must not return still leaves the
// process running.
[[noreturn]] void ThrowExit(int status) { throw ProgramExit{status}; }
}  // namespace

std::string Dump(const Page& page, int top, int left, int bottom, int right) {
  std::string out;
  for (int r = top; r <= bottom; ++r) {
    if (r != top) out += '\n';
    for (int c = left; c <= right; ++c) AppendUtf8(out, kCp437ToUnicode[page.Char(r, c)]);
  }
  return out;
}

std::string DumpAttrs(const Page& page, int top, int left, int bottom, int right) {
  std::string out;
  // Room for the longest cell: a space, two hex digits and the closing null.
  char buf[4];
  for (int r = top; r <= bottom; ++r) {
    if (r != top) out += '\n';
    for (int c = left; c <= right; ++c) {
      std::snprintf(buf, sizeof buf, c == left ? "%02X" : " %02X", page.Attr(r, c));
      out += buf;
    }
  }
  return out;
}

const Page& Shown() { return TheConsole().page(TheConsole().shown()); }

const Game& InPlay() {
  static const Game kNone{};
  const Game* g = GameInPlay();
  // ASSERT_NE needs a void function, so the failure is recorded and an empty game keeps the
  // reference valid.
  EXPECT_NE(g, nullptr) << "no game in play";
  return g ? *g : kNone;
}

ZorpTest::ZorpTest() {
  ProgramSettings() = Settings{};
  ResetKeyboard();
  ResetMusic();
  TheConsole() = Console();
  SetExitHandler(&ThrowExit);
}

// A destructor's body runs before its members go, so the throwing handler is gone before sys and
// home are destroyed.
ZorpTest::~ZorpTest() { SetExitHandler(nullptr); }

}  // namespace zorp::test
