// The file layer: one name for all cases, a file that appears only when
// complete (tried on an in-memory disk that runs full), and the screen-file
// loader, which draws a game screen from the built-in copy whenever the
// directory cannot give a whole one, and never waits on what it opens.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/files.h"
#include "platform/memfiles.h"
#include "platform/screenfiles.h"
#include "support/fixture.h"
#include "support/sandbox.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class MemoryFilesTest : public ZorpTest {
 protected:
  MemoryFilesTest() { InstallFileSystem(&files); }
  ~MemoryFilesTest() override { InstallFileSystem(nullptr); }
  std::set<std::string> Names() {
    auto list = files.List();
    return {list.begin(), list.end()};
  }
  MemoryFiles files;
};

// Every reader and writer reaches the same entry. The in-memory listing
// comes in reverse sorted order, so "the first listed" would show.
TEST_F(MemoryFilesTest, ANameReachesTheLowerCaseEntryElseTheFirstInSortedOrder) {
  struct Case {
    std::vector<std::string> entries;
    const char* name;
    const char* found;
  };
  const Case kCases[] = {
      {{"play.scr"}, "PLAY.SCR", "play.scr"},
      {{"PLAY.SCR", "play.scr", "Play.Scr"}, "Play.Scr", "play.scr"},  // even against an exact match
      {{"Play.scr", "PLAY.SCR"}, "play.scr", "PLAY.SCR"},
      {{"pLAY.SCR", "Play.Scr", "PLAY.scr"}, "Play.Scr", "PLAY.scr"},
      {{"overview.scr", "OVERVIEW.SCR"}, "overView.scr", "overview.scr"},
      {{"play.sc", "play.scr.", "xplay.scr", "play"}, "play.scr", ""},
      {{"play.scr"}, "./play.scr", ""},
      {{"play.scr"}, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    files.files.clear();
    for (const std::string& e : c.entries) files.files[e] = {};
    EXPECT_EQ(FindNoCase(c.name), c.found);
  }
  files.files = {{"Overview.SCR", {}}};
  EXPECT_EQ(ResolveNoCase("overView.scr"), "Overview.SCR");
  files.files.clear();
  EXPECT_EQ(ResolveNoCase("overView.scr"), "overview.scr");  // what a new file is called
}

// The name holds the whole new contents, or what it held before and no
// trace of the attempt.
TEST_F(MemoryFilesTest, AFileAppearsWholeOrNotAtAll) {
  const Bytes fresh(200, 'n');
  const Bytes old = {'o', 'l', 'd'};
  struct Case {
    const char* what;
    size_t capacity, fileLimit;
    bool finishFails, oldFile, written;
  };
  constexpr Case kCases[] = {
      {"room for it", SIZE_MAX, SIZE_MAX, false, false, true},
      {"room, over an old file", SIZE_MAX, SIZE_MAX, false, true, true},
      {"a disk that runs full", 150, SIZE_MAX, false, false, false},
      {"a disk that runs full, over an old file", 150, SIZE_MAX, false, true, false},
      {"a file-size limit", SIZE_MAX, 199, false, true, false},
      // not flushed: a disk that would lose them later is no reason to keep the old
      {"bytes that a flush would lose", SIZE_MAX, SIZE_MAX, true, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    files.files.clear();
    if (c.oldFile) files.files["play.scr"] = old;
    files.capacity = c.capacity;
    files.fileLimit = c.fileLimit;
    files.finishFails = c.finishFails;
    EXPECT_EQ(WriteWholeFile("play.scr", fresh), c.written);
    if (c.written || c.oldFile) {
      EXPECT_EQ(Names(), std::set<std::string>{"play.scr"});
      EXPECT_EQ(files.files["play.scr"], c.written ? fresh : old);
    } else {
      EXPECT_TRUE(Names().empty());
    }
  }
}

TEST_F(MemoryFilesTest, ADirectoryUnderTheNameStaysAndNothingIsLeftBeside) {
  files.directories = {"help.scr"};
  EXPECT_FALSE(WriteWholeFile("help.scr", Bytes(10, 'h')));
  EXPECT_EQ(Names(), std::set<std::string>{"help.scr"});
  EXPECT_TRUE(files.files.empty());
}

// ---- Loading on the real file system ----

Bytes DataFile(const std::string& name) {
  std::ifstream in(std::string(ZORP_DATA_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Page PageOf(const Bytes& file) {
  Page page;
  if (file.size() >= 7 + page.bytes.size())
    std::copy(file.begin() + 7, file.begin() + 7 + kPageBytes, page.bytes.begin());
  return page;
}

// A picture no built screen has: every cell its own character and colour.
Bytes EditedScreen(size_t size = kScreenFileBytes) {
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>((i * 7 + i / 256) & 0x7F);
  std::copy(std::begin(kScreenHeader), std::end(kScreenHeader), b.begin());
  return b;
}

void Spit(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// The unprivileged child works here too: a place it is shown to reach,
// whose directory lets it write.
class LoadTest : public ZorpTest {
 protected:
  void SetUp() override {
    if (!dir.ok()) GTEST_SKIP() << dir.why();
    fs::permissions(dir.path(), fs::perms::all);
  }
  WorkingSharedDir dir{"zorp-load"};
};

// How a name can fail to give a screen: each time page 0 gets the built-in
// picture, the same the build made. Each case runs in a child that is not
// root (root reads anything), so that a load that waits ends in the alarm.
TEST_F(LoadTest, AScreenThatCannotBeLoadedIsDrawnFromTheBuiltInCopy) {
  const std::string kSetups[] = {
      "",  // missing
      "touch NAME",
      "cp SHORT NAME",
      "cp OTHERKIND NAME",
      "mkdir NAME",
      "mkfifo NAME",
      "ln -s nowhere NAME",
      "mkdir d && ln -s d NAME",
      "cp EDITED NAME && chmod 0 NAME",
  };
  const Bytes edited = EditedScreen();
  Bytes otherKind = edited;
  otherKind[2] = 0xB0;  // another segment
  Spit("EDITED", edited);
  Spit("SHORT", Bytes(edited.begin(), edited.end() - 1));
  Spit("OTHERKIND", otherKind);
  struct Screen {
    const char* loaded;  // as the game names it
    const char* written;
    const char* built;
  };
  constexpr Screen kScreens[] = {{"promo.scr", "promo.scr", "PROMO.SCR"},
                                 {"overView.scr", "overview.scr", "OVERVIEW.SCR"},
                                 {"play.scr", "play.scr", "PLAY.SCR"}};
  for (const Screen& screen : kScreens) {
    const Page builtIn = PageOf(DataFile(screen.built));
    for (std::string setup : kSetups) {
      for (size_t at; (at = setup.find("NAME")) != std::string::npos;) setup.replace(at, 4, screen.written);
      SCOPED_TRACE(std::string(screen.loaded) + ": " + (setup.empty() ? "missing" : setup));
      ASSERT_EQ(std::system(("rm -rf ./*.scr d; " + setup).c_str()), 0);
      int result = RunAsNobody(dir, [&] {
        bool whole = LoadScreenFile(screen.loaded);
        return whole && TheConsole().page(0).bytes == builtIn.bytes ? 0 : 1;
      });
      EXPECT_EQ(result, 0) << kNotReached << ": the child did not reach the directory";
    }
  }
}

// What the directory holds and checks is what the player sees: an edited
// picture, through a link too, and a longer file by its first bytes.
TEST_F(LoadTest, AWholeScreenFileInTheDirectoryIsShownAsItIs) {
  const Bytes edited = EditedScreen();
  Spit("elsewhere", edited);
  struct Case {
    const char* what;
    const char* setup;
  };
  const Case kCases[] = {{"a file", "cp elsewhere Play.Scr"},
                         {"a link", "ln -s elsewhere play.scr"},
                         {"a longer file", "cp elsewhere play.scr && echo tail >> play.scr"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::system((std::string("rm -f ./*.scr ./*.Scr; ") + c.setup).c_str()), 0);
    TheConsole().page(0) = Page();
    EXPECT_TRUE(LoadScreenFile("play.scr"));
    EXPECT_EQ(TheConsole().page(0).bytes, PageOf(edited).bytes);
  }
}

}  // namespace
}  // namespace zorp::test
