// The console model: layers, page copies, page-0 block operations, printing.
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <vector>

#include "support/fixture.h"
#include "support/tempdir.h"
#include "kit/layer.h"
#include "platform/files.h"
#include "app/actions.h"

namespace zorp::test {
namespace {

class ConsoleTest : public ZorpTest {};

TEST_F(ConsoleTest, LayersStackToPageSevenAndTheEighthEndsTheProgram) {
  std::deque<Layer> layers;
  for (int i = 0; i < 6; ++i) layers.emplace_back().Show();
  ASSERT_EQ(TheConsole().written(), 6);
  PrintAt(5, 5, "six");
  layers.emplace_back();
  EXPECT_EQ(TheConsole().written(), 7);
  EXPECT_EQ(Dump(TheConsole().page(7), 5, 5, 5, 7), "six");  // a copy of page 6
  try {
    Layer eighth;
    FAIL() << "an eighth layer must end the program";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(TheConsole().written(), 7);  // not changed before the stop
  const Page& p7 = TheConsole().page(7);
  EXPECT_EQ(Dump(p7, 9, 1, 9, 44), "ERROR: GameScreen - not enough video pages! ");
  EXPECT_EQ(p7.Attr(9, 1), 0x4F);
}

TEST_F(ConsoleTest, ClosingALayerShowsTheUntouchedPageBelow) {
  PrintAt(12, 20, "base screen");
  EXPECT_LEAVES_NO_TRACE({
    Layer layer;
    SetColours(14, 4);
    Clear(true);
    PrintAt(12, 20, "window");
    layer.Show();
    PresentScreen();
    EXPECT_EQ(Dump(sys.display.shown, 12, 20, 12, 25), "window");
  });
  PresentScreen();
  EXPECT_EQ(Dump(sys.display.shown, 12, 20, 12, 30), "base screen");
}

// Closing early closes once; a layer that an exception passes through (a
// test's script running out inside a window) leaves the window on screen.
TEST_F(ConsoleTest, ALayerClosesOnceAndStaysWhenAnExceptionEndsIt) {
  {
    Layer layer;
    layer.Show();
    layer.Close();
    EXPECT_EQ(TheConsole().written(), 0);
    EXPECT_EQ(TheConsole().shown(), 0);
  }
  EXPECT_EQ(TheConsole().written(), 0);
  try {
    Layer layer;
    layer.Show();
    throw ScriptExhausted{0};
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(TheConsole().written(), 1);
  EXPECT_EQ(TheConsole().shown(), 1);
}

TEST_F(ConsoleTest, APageNumberOutsideTheRangeIsRefusedAndIgnored) {
  EXPECT_FALSE(TheConsole().SetPages(8, 0));
  EXPECT_FALSE(TheConsole().CopyPage(0, 8));
  PrintAt(1, 1, "still here");
  EXPECT_EQ(Dump(TheConsole().page(0), 1, 1, 1, 10), "still here");
}

// Every page holds a text of its own, so a copy that clears its
// destination first, or reads another page, shows.
TEST_F(ConsoleTest, CopyPageOntoItselfChangesNothing) {
  for (int p = 0; p < kPages; ++p) {
    TheConsole().SetPages(p, 0);
    SetColours(p + 8, p);
    PrintAt(p + 1, p + 1, "page " + std::to_string(p));
  }
  TheConsole().SetPages(2, 5);
  std::vector<Page> before;
  for (int p = 0; p < kPages; ++p) before.push_back(TheConsole().page(p));
  for (int p = 0; p < kPages; ++p) {
    CopyPage(p, p);
    for (int q = 0; q < kPages; ++q)
      EXPECT_EQ(TheConsole().page(q).bytes, before[q].bytes) << p << " onto itself, page " << q;
  }
  EXPECT_EQ(Dump(TheConsole().page(3), 4, 4, 4, 9), "page 3");
  EXPECT_EQ(TheConsole().written(), 2);
  EXPECT_EQ(TheConsole().shown(), 5);
}

struct RectCase {
  size_t length;
  bool copies;
};
constexpr RectCase kRectCases[] = {{519, false}, {520, true}, {521, false}};

TEST_F(ConsoleTest, RectanglesCopyOnlyWithTheExactBufferLength) {
  for (const RectCase& rc : kRectCases) {
    SCOPED_TRACE(rc.length);
    TheConsole() = Console();
    SetColours(3, 1);
    Clear(true);
    CellBuffer buffer(rc.length, 0xAA);
    SaveScreenRect(10, 15, 14, 66, buffer);
    EXPECT_EQ(buffer[0] == ' ', rc.copies);
    CellBuffer fill(rc.length, 'Z');
    RestoreScreenRect(10, 15, 14, 66, fill);
    const Page& p0 = TheConsole().page(0);
    EXPECT_EQ(p0.Char(10, 15) == 'Z', rc.copies);
    EXPECT_EQ(p0.Char(14, 66) == 'Z', rc.copies);
    EXPECT_EQ(p0.Char(14, 67), ' ');
    EXPECT_EQ(p0.Char(9, 15), ' ');
  }
}

TEST_F(ConsoleTest, RectanglesWorkOnPageZeroWhateverPageIsWritten) {
  SetPages(3, 2);
  CellBuffer image(kHelpImageBytes);
  for (size_t i = 0; i < image.size(); i += 2) {
    image[i] = 'H';
    image[i + 1] = 0x31;
  }
  RestoreScreenRect(10, 13, 18, 68, image);
  const Page& p0 = TheConsole().page(0);
  EXPECT_EQ(Dump(p0, 10, 12, 10, 69), " " + std::string(56, 'H') + " ");
  EXPECT_EQ(Dump(p0, 18, 13, 19, 13), "H\n ");
  EXPECT_EQ(TheConsole().page(3).Char(10, 13), ' ');
}

class ScreenFileTest : public ConsoleTest {
 protected:
  void Write(const std::string& name, std::vector<uint8_t> header, size_t cells, uint8_t ch) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (size_t i = 0; i < cells; ++i) out.put(static_cast<char>(ch)).put(0x5E);
  }
  WorkingTempDir dir_{"zorp-console"};
};

TEST_F(ScreenFileTest, AScreenFileLoadsIntoPageZeroOnly) {
  Write("play.scr", {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F}, 2000, 'P');
  SetPages(3, 2);
  EXPECT_TRUE(LoadScreenFile("PLAY.SCR"));  // any case reaches the file
  EXPECT_EQ(TheConsole().page(0).Char(25, 80), 'P');
  EXPECT_EQ(TheConsole().page(0).Attr(1, 1), 0x5E);
  EXPECT_EQ(TheConsole().page(3).Char(1, 1), ' ');
  EXPECT_EQ(TheConsole().written(), 3);
  EXPECT_EQ(TheConsole().shown(), 2);
}

TEST_F(ScreenFileTest, OddHeadersNeverWriteOutsidePageZero) {
  // claims 8000 bytes and holds them: only one page is taken
  Write("big.scr", {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x40, 0x1F}, 4000, 'B');
  PrintAt(1, 1, "page one");
  CopyPage(0, 1);
  LoadScreenFile("big.scr");
  EXPECT_EQ(TheConsole().page(0).Char(25, 80), 'B');
  EXPECT_EQ(Dump(TheConsole().page(1), 1, 1, 1, 8), "page one");
  // shorter than it claims: what is there is loaded, the failure reported
  Write("short.scr", {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F}, 10, 'S');
  EXPECT_FALSE(LoadScreenFile("short.scr"));
  EXPECT_EQ(TheConsole().page(0).Char(1, 10), 'S');
  EXPECT_EQ(TheConsole().page(0).Char(1, 11), 'B');
  // missing: page 0 keeps what it had
  EXPECT_FALSE(LoadScreenFile("none.scr"));
  EXPECT_EQ(TheConsole().page(0).Char(1, 11), 'B');
}

TEST_F(ConsoleTest, PrintingScrollsOnlyTheViewport) {
  PrintAt(1, 1, "top bar");
  PrintAt(25, 1, "bottom bar");
  SetColours(15, 1);
  SetViewport(9, 24);
  Clear(false);
  EXPECT_EQ(CursorRow(), 9);
  for (int i = 0; i < 17; ++i) Print("line " + std::to_string(i), true);
  const Page& p = TheConsole().page(0);
  // the line end after a line on the bottom row scrolls: two scrolls in all
  EXPECT_EQ(Dump(p, 9, 1, 9, 6), "line 2");
  EXPECT_EQ(Dump(p, 23, 1, 23, 7), "line 16");
  EXPECT_EQ(Dump(p, 24, 1, 24, 7), "       ");
  EXPECT_EQ(Dump(p, 1, 1, 1, 7), "top bar");
  EXPECT_EQ(Dump(p, 25, 1, 25, 10), "bottom bar");
  EXPECT_EQ(p.Attr(24, 80), 0x1F);
  // a full row without a line end does not scroll
  PrintAt(24, 1, std::string(80, '='));
  EXPECT_EQ(Dump(p, 23, 1, 23, 7), "line 16");
}

}  // namespace
}  // namespace zorp::test
