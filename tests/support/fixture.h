// Shared test support: a fresh headless platform and program settings per test,
// page dumps as text, and a check that a window left no trace.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "game/settings.h"
#include "rules/game.h"
#include "console/console.h"
#include "base/cp437.h"
#include "platform/headless.h"
#include "input/keyboard.h"
#include "console/screen.h"
#include "support/tempdir.h"

namespace zorp::test {

// The characters of a rectangle of a page as lines of UTF-8 text (CP437
// glyphs), rows joined by '\n'.
std::string Dump(const Page& page, int top, int left, int bottom, int right);
// The attributes of a rectangle as two hex digits a cell, space separated.
std::string DumpAttrs(const Page& page, int top, int left, int bottom, int right);

// The page the player sees now.
const Page& Shown();

// The game in play (a test fails when there is none).
const Game& InPlay();

// Every test starts from program-start state on a headless platform; a
// quit or page error throws ProgramExit instead of ending the process.
class ZorpTest : public ::testing::Test {
 protected:
  ZorpTest();
  ~ZorpTest() override;
  DataHomeDir home;  // what the game keeps goes here, and goes with the test
  Headless sys;
  ScriptedKeys& keys = sys.keys;
  Game game;  // what the test builds and hands to what it runs
  // The test's game and the program's settings as the program starts.
  void ResetProgram() {
    game = Game{};
    ProgramSettings() = Settings{};
  }
};

// Runs `window`, then checks that the shown page and page numbers are cell
// for cell as before it.
#define EXPECT_LEAVES_NO_TRACE(window)                                  \
  do {                                                                  \
    const ::zorp::Page before__ = ::zorp::test::Shown();                \
    const int active__ = ::zorp::TheConsole().written();                \
    const int visible__ = ::zorp::TheConsole().shown();                 \
    window;                                                             \
    EXPECT_EQ(::zorp::test::Shown().bytes, before__.bytes);             \
    EXPECT_EQ(::zorp::TheConsole().written(), active__);                \
    EXPECT_EQ(::zorp::TheConsole().shown(), visible__);                 \
  } while (0)

}  // namespace zorp::test
