// Every screen on a real terminal, whatever became of the screen files: the
// game stripped as Debian strips it (which cuts the block behind the
// program), started where the screen names are directories, FIFOs, dangling
// links or cut files, under a file-size limit, and on a disk that runs full.
// Each time the start-up notice, the overview, the play screen and a help
// window come up cell for cell as the build made them, from the directory
// where it holds whole files and from the copy inside the program where not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "app/selfimage.h"
#include "base/cp437.h"
#include "console/console.h"
#include "support/sandbox.h"
#include "support/tmux.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const std::vector<std::string> kUtf8 = {"LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
const char* const kBuilt[4] = {"PROMO.SCR", "OVERVIEW.SCR", "PLAY.SCR", "HELP.SCR"};
const char* const kNames[4] = {"promo.scr", "overview.scr", "play.scr", "help.scr"};

Bytes DataFile(const std::string& name) {
  std::ifstream in(std::string(ZORP_DATA_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A rectangle of cells as the build made it, and where it stands on the
// screen: `rows` rows of `width` cells, from (row, col).
struct Picture {
  Bytes cells;
  int width, rows, row, col;
};

Picture ScreenRows(const char* built, int top, int bottom) {
  Bytes file = DataFile(built);
  auto from = file.begin() + 7 + 2 * (top - 1) * kCols;
  return {Bytes(from, from + 2 * (bottom - top + 1) * kCols), kCols, bottom - top + 1, top, 1};
}

// Help image n, which the help window shows at rows 10-18, columns 13-68.
Picture HelpImage(int n) {
  Bytes file = DataFile("HELP.SCR");
  auto from = file.begin() + 1008 * n;
  return {Bytes(from, from + 1008), 56, 9, 10, 13};
}

// One string per cell of a captured row.
std::vector<std::string> Glyphs(const std::string& row) {
  std::vector<std::string> out;
  for (unsigned char c : row)
    if ((c & 0xC0) != 0x80 || out.empty()) out.emplace_back(1, static_cast<char>(c));
    else out.back() += static_cast<char>(c);
  return out;
}

// Whether the screen shows the picture's glyphs (UTF-8). A cell drawn black
// on black may show as a blank or as its glyph, so it is not compared.
bool Shows(const std::string& screen, const Picture& p) {
  std::istringstream in(screen);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  for (int r = 0; r < p.rows; ++r) {
    if (p.row + r > static_cast<int>(rows.size())) return false;
    std::vector<std::string> glyphs = Glyphs(rows[p.row + r - 1]);
    for (int c = 0; c < p.width; ++c) {
      size_t at = 2 * static_cast<size_t>(r * p.width + c);
      if (p.cells[at + 1] == 0) continue;
      size_t cell = static_cast<size_t>(p.col + c - 1);
      if (cell >= glyphs.size() || glyphs[cell] != Cp437ToUtf8(p.cells[at])) return false;
    }
  }
  return true;
}

bool WaitShows(TmuxSession& s, const Picture& p, std::string* why) {
  std::string screen;
  if (WaitUntil([&] { return Shows(screen = s.Screen(), p); })) return true;
  *why = "rows " + std::to_string(p.row) + "-" + std::to_string(p.row + p.rows - 1) +
         " never showed the picture; the screen:\n" + screen;
  return false;
}

bool Step(TmuxSession& s, const char* waitFor, std::string* why) {
  if (s.WaitFor(waitFor)) return true;
  *why = std::string("no \"") + waitFor + "\" in\n" + s.Screen();
  return false;
}

// The notice, the overview from the Main Menu, a game's play screen and its
// help window H1 at the first throw prompt.
bool EveryScreenShows(TmuxSession& s, std::string* why) {
  if (!WaitShows(s, ScreenRows("PROMO.SCR", 1, 25), why)) return false;
  s.Type("x");
  if (!Step(s, "ZORP! Main Menu", why)) return false;
  for (const char* key : {"Down", "Down", "Enter"}) s.Keys(key);
  if (!WaitShows(s, ScreenRows("OVERVIEW.SCR", 1, 25), why)) return false;
  s.Type("x");
  if (!Step(s, "ZORP! Main Menu", why)) return false;
  for (const char* key : {"Up", "Up", "Enter"}) s.Keys(key);
  const char* const steps[][2] = {{"How many want to play", "1"}, {"Who is PLAYER # 1 ?", "kim"},
                                  {"Winning Score (10-900)?", "10"}};
  for (const auto& step : steps) {
    if (!Step(s, step[0], why)) return false;
    s.Type(step[1]);
    s.Keys("Enter");
  }
  if (!Step(s, "Yo,   kim!", why)) return false;
  for (int row : {1, 2, 3, 7, 8, 25})  // the bars and the frame of the dice band
    if (!WaitShows(s, ScreenRows("PLAY.SCR", row, row), why)) return false;
  s.Keys("F2");
  return WaitShows(s, HelpImage(1), why);
}

const std::string kStrip =
    "cp \"$ZORP\" game && strip --strip-unneeded --remove-section=.comment --remove-section=.note game";

std::string GameCommand(const std::string& before, const std::string& setup) {
  return "sh -c " + ShellQuote("ZORP=" + ShellQuote(ZORP_BINARY) + "; " + kStrip + " && " + setup +
                               " && " + before + " exec ./game");
}

// The screen names in `dir`: how many have an entry, and how many of those
// are the build's file (only regular files are opened: a FIFO would wait).
std::pair<int, int> ScreenFilesIn(const std::string& dir) {
  int present = 0, whole = 0;
  for (int i = 0; i < 4; ++i) {
    fs::path path = fs::path(dir) / kNames[i];
    std::error_code ec;
    fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) continue;
    ++present;
    if (!fs::is_regular_file(status)) continue;
    std::ifstream in(path, std::ios::binary);
    whole += Bytes(std::istreambuf_iterator<char>(in), {}) == DataFile(kBuilt[i]);
  }
  return {present, whole};
}

TEST(ScreensTmux, AStrippedGameShowsEveryScreenWhateverStandsUnderTheNames) {
  struct Run {
    const char* what;
    const char* setup;
    const char* before;  // run in the shell just before the game
    int present, whole;  // screen names in the directory afterwards
  };
  const Run kRuns[] = {
      {"an empty directory", "true", "", 4, 4},
      {"cut files", "for f in promo overview play help; do printf x > $f.scr; done", "", 4, 4},
      {"directories", "mkdir promo.scr overview.scr play.scr help.scr", "", 4, 0},
      {"FIFOs", "mkfifo promo.scr overview.scr play.scr help.scr", "", 4, 0},
      {"dangling links", "for f in promo overview play help; do ln -s nowhere $f.scr; done", "", 4, 0},
      {"a file-size limit of one block", "true", "ulimit -f 1 &&", 0, 0},
  };
  for (const Run& run : kRuns) {
    SCOPED_TRACE(run.what);
    TmuxSession s(GameCommand(run.before, run.setup), 80, 25, kUtf8);
    if (!s.ok()) GTEST_SKIP() << "tmux not available";
    std::string why;
    EXPECT_TRUE(EveryScreenShows(s, &why)) << why;
    EXPECT_TRUE(ReadScreenBlock(s.dir() + "/game").empty()) << "the strip took the block";
    EXPECT_EQ(ScreenFilesIn(s.dir()), std::make_pair(run.present, run.whole));
  }
}

// The real game on an 8 KB disk: every screen shows, the files that are
// there are whole; a run after the disk has room again writes the rest.
TEST(ScreensTmux, OnAFullDiskEveryScreenShowsAndARunWithRoomWritesTheRest) {
  SmallDisk disk(8192);
  if (!disk.ok()) GTEST_SKIP() << "no tmpfs to mount (the test needs root)";
  const std::string game = "sh -c " + ShellQuote("cd " + ShellQuote(disk.path()) + " && exec " +
                                                  ShellQuote(ZORP_BINARY));
  {
    TmuxSession s(game, 80, 25, kUtf8);
    if (!s.ok()) GTEST_SKIP() << "tmux not available";
    std::string why;
    EXPECT_TRUE(EveryScreenShows(s, &why)) << why;
    auto [present, whole] = ScreenFilesIn(disk.path());
    EXPECT_LT(present, 4) << "the disk was not full";
    EXPECT_EQ(whole, present) << "a cut file";
  }
  ASSERT_TRUE(disk.Resize(1 << 20));
  TmuxSession s(game, 80, 25, kUtf8);
  ASSERT_TRUE(s.WaitFor("Press <any key> to start")) << s.Screen();
  EXPECT_EQ(ScreenFilesIn(disk.path()), std::make_pair(4, 4));
}

}  // namespace
}  // namespace zorp::test
