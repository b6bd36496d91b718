// The window's size in the terminal layer: what curses is told, a LINES or
// COLUMNS beyond it refused, and the notice at windows too small, which
// keeps "80 x 25" however small the window is.
#include "terminal/sizes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

namespace zorp {
namespace {

using Lines = std::vector<std::string>;

TEST(SizeNotice, EachWindowGetsTheLongestFormThatFits) {
  struct {
    WindowSize room, reported;
    Lines expected;
  } const kCases[] = {
      {{79, 25}, {79, 25},
       {"ZORP needs a window of at least 80 x 25.", "This window is 79 x 25.",
        "Please make it larger; the game waits."}},
      {{1024, 10}, {40000, 10},  // the size as reported, not as curses was told
       {"ZORP needs a window of at least 80 x 25.", "This window is 40000 x 10.",
        "Please make it larger; the game waits."}},
      {{80, 20}, {80, 25},  // LINES=20 says the size, not the window
       {"ZORP needs a window of at least 80 x 25.", "This window is 80 x 20.",
        "Please make it larger; the game waits."}},
      {{60, 12}, {0, 0},  // the terminal does not say
       {"ZORP needs a window of at least 80 x 25.", "This window is 60 x 12.",
        "Please make it larger; the game waits."}},
      {{30, 6}, {30, 6},
       {"ZORP needs a window of at", "least 80 x 25.", "This window is 30 x 6.", "Please make it larger; the",
        "game waits."}},
      {{30, 2}, {30, 2}, {"80 x 25 needed; this window is", "30 x 2."}},
      {{14, 1}, {14, 1}, {"80 x 25 needed"}},
      {{7, 1}, {7, 1}, {"80 x 25"}},
      {{5, 1}, {5, 1}, {"80x25"}},
      {{4, 2}, {4, 2}, {"80 x", "25"}},
      {{2, 3}, {2, 3}, {"80", "x", "25"}},
      {{2, 2}, {2, 2}, {"80", "x2"}},
      {{1, 1}, {1, 1}, {"8"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.room.cols) + " x " + std::to_string(c.room.rows));
    EXPECT_EQ(SizeNoticeLines(c.room, c.reported), c.expected);
  }
}

// Whatever the window, the notice stays inside it, and "80 x 25" stays
// whole on one line wherever seven columns allow it.
TEST(SizeNotice, FitsEveryWindowAndKeepsItsKeyWords) {
  for (int cols = 1; cols <= 90; ++cols) {
    for (int rows = 1; rows <= 26; ++rows) {
      Lines lines = SizeNoticeLines({cols, rows}, {cols, rows});
      ASSERT_FALSE(lines.empty());
      ASSERT_LE(lines.size(), static_cast<size_t>(rows)) << cols << " x " << rows;
      bool keyWords = false;
      for (const std::string& line : lines) {
        ASSERT_LE(line.size(), static_cast<size_t>(cols)) << cols << " x " << rows << ": " << line;
        keyWords = keyWords || line.find("80 x 25") != std::string::npos;
      }
      if (cols >= 7) {
        EXPECT_TRUE(keyWords) << cols << " x " << rows;
      }
    }
  }
}

TEST(WindowSizes, CursesIsToldAtMostTheLargestSide) {
  struct {
    WindowSize reported, believed;
  } const kCases[] = {
      {{80, 25}, {80, 25}},
      {{kLargestSide, kLargestSide}, {kLargestSide, kLargestSide}},
      {{32768, 25}, {kLargestSide, 25}},
      {{80, 32768}, {80, kLargestSide}},
      {{65535, 65535}, {kLargestSide, kLargestSide}},
  };
  for (const auto& c : kCases) {
    WindowSize b = Believed(c.reported);
    EXPECT_EQ(b.cols, c.believed.cols) << c.reported.cols;
    EXPECT_EQ(b.rows, c.believed.rows) << c.reported.rows;
  }
}

// The environment for one test: LINES and COLUMNS set or unset, put back after.
class SizeVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i)
      if (const char* v = getenv(kNames[i])) saved_[i] = v;
  }
  void TearDown() override {
    for (int i = 0; i < 2; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  static void Set(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  static constexpr const char* kNames[2] = {"LINES", "COLUMNS"};
  std::optional<std::string> saved_[2];
};

// Only a plain number too large is refused: curses ignores anything else.
TEST_F(SizeVariables, OnlyATooLargeNumberIsRefused) {
  struct {
    const char *lines, *columns, *fault;
  } const kCases[] = {
      {nullptr, nullptr, ""},
      {"25", "80", ""},
      {"1024", "1024", ""},
      {"40000", nullptr, "zorp: LINES=40000 is more than the game can use (1024 at most)"},
      {nullptr, "1025", "zorp: COLUMNS=1025 is more than the game can use (1024 at most)"},
      {"99999999999999999999999", nullptr,
       "zorp: LINES=99999999999999999999999 is more than the game can use (1024 at most)"},
      {"abc", "-5", ""},
      {"40000x", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.lines ? c.lines : "(unset)") + " " + (c.columns ? c.columns : "(unset)"));
    Set("LINES", c.lines);
    Set("COLUMNS", c.columns);
    EXPECT_EQ(SizeSettingFault(), c.fault);
  }
}

// newterm reads the size itself: a window too large reaches it through the
// variables, only while the limit lives, and a variable already set stays.
TEST_F(SizeVariables, AWindowTooLargeReachesCursesShrunkForTheStartOnly) {
  Set("LINES", nullptr);
  Set("COLUMNS", nullptr);
  {
    StartSizeLimit limit({40000, 30});
    ASSERT_NE(getenv("COLUMNS"), nullptr);
    EXPECT_STREQ(getenv("COLUMNS"), "1024");
    EXPECT_EQ(getenv("LINES"), nullptr);
  }
  EXPECT_EQ(getenv("COLUMNS"), nullptr);
  Set("LINES", "50");
  {
    StartSizeLimit limit({100, 5000});
    EXPECT_STREQ(getenv("LINES"), "50");
  }
  EXPECT_STREQ(getenv("LINES"), "50");
}

}  // namespace
}  // namespace zorp
