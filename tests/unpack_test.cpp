// Writing the screen files out of the program's image at start-up, and
// reading the help images. Each test runs in a fresh empty directory; the
// images it unpacks from live in a second directory beside it, so that
// "nothing written outside" can be checked there too.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <vector>

#include "app/selfimage.h"
#include "app/unpack.h"
#include "support/fixture.h"
#include "support/tmux.h"
#include "app/actions.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const std::string kLine = "Unpacking and loading user interface, please wait . . .";
const Bytes kHeader = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F};

std::optional<Bytes> Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Spit(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file of `size` bytes whose every byte depends on `seed` and its place,
// so a file written from the wrong part of a block, or shifted, shows.
Bytes Pattern(int seed, size_t size, bool header) {
  Bytes b(size);
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>((seed * 37 + i * 11 + i / 251) & 0xFF);
  if (header) std::copy(kHeader.begin(), kHeader.end(), b.begin());
  return b;
}

// The four files a test block carries, in block order.
struct BlockFiles {
  Bytes part[4] = {Pattern(1, 4007, true), Pattern(2, 4007, true), Pattern(3, 4007, true),
                   Pattern(4, 6048, false)};
  Bytes Joined() const {
    Bytes all;
    for (const Bytes& p : part) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

class UnpackTest : public ZorpTest {
 protected:
  UnpackTest() {
    for (CellBuffer& image : HelpImages) image.assign(kHelpImageBytes, 0);
    old_ = fs::current_path();
    here_ = MakeDir("/tmp/zorp-unpack-XXXXXX");
    beside_ = MakeDir("/tmp/zorp-image-XXXXXX");
    fs::permissions(beside_, fs::perms(0755));
    fs::current_path(here_);
    image_ = beside_ / "zorp";
    Bytes program = Pattern(9, 5000, false);  // the program proper, then the block
    Bytes block = files_.Joined();
    program.insert(program.end(), block.begin(), block.end());
    Spit(image_, program);
  }
  ~UnpackTest() override {
    fs::current_path(old_);
    for (const fs::path& dir : {here_, beside_}) {
      fs::permissions(dir, fs::perms::owner_all);
      fs::remove_all(dir);
    }
    for (CellBuffer& image : HelpImages) image.assign(kHelpImageBytes, 0);
  }
  static fs::path MakeDir(const char* pattern) {
    std::string tmpl = pattern;
    return fs::path(mkdtemp(tmpl.data()));
  }
  // The names in the current directory.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(here_)) names.insert(e.path().filename().string());
    return names;
  }
  // names[i] holds part i of the block, for as many names as are given.
  void ExpectUnpackedFromBlock(const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i]);
      EXPECT_EQ(Slurp(here_ / names[i]), files_.part[i]);
    }
  }
  void ExpectHelpImagesOf(const Bytes& help) {
    for (size_t n = 0; n < 6; ++n) {
      SCOPED_TRACE(n);
      Bytes slice(kHelpImageBytes, 0);
      for (size_t i = 0; i < slice.size() && 1008 * n + i < help.size(); ++i) slice[i] = help[1008 * n + i];
      EXPECT_EQ(HelpImages[n], slice);
    }
  }
  void ExpectHelpImagesZero() { ExpectHelpImagesOf({}); }

  BlockFiles files_;
  fs::path old_, here_, beside_, image_;
};

const std::vector<std::string> kLowerNames = {"promo.scr", "overview.scr", "play.scr", "help.scr"};

TEST_F(UnpackTest, EmptyDirectoryGetsAllFourUnderLowerCaseNames) {
  UnpackScreenFilesFrom(image_);
  EXPECT_EQ(Entries(), (std::set<std::string>{"help.scr", "overview.scr", "play.scr", "promo.scr"}));
  ExpectUnpackedFromBlock(kLowerNames);
  ExpectHelpImagesOf(files_.part[3]);
}

TEST_F(UnpackTest, AllPresentOnlyTheLineIsShownAndNothingIsWritten) {
  const char* const names[4] = {"promo.scr", "overview.scr", "play.scr", "help.scr"};
  Bytes own[4] = {Pattern(21, 4007, true), Pattern(22, 4007, true), Pattern(23, 4007, true),
                  Pattern(24, 6048, false)};
  for (int i = 0; i < 4; ++i) Spit(names[i], own[i]);
  UnpackScreenFilesFrom(image_);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Slurp(names[i]), own[i]) << names[i];
  EXPECT_EQ(Entries().size(), 4u);
  ExpectHelpImagesOf(own[3]);
  // the line, with its line end, and it reached the display at once
  const Page& page0 = TheConsole().page(0);
  EXPECT_EQ(Dump(page0, 1, 1, 2, 80), kLine + std::string(80 - kLine.size(), ' ') + "\n" +
                                          std::string(80, ' '));
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(Dump(sys.display.shown, 1, 1, 1, static_cast<int>(kLine.size())), kLine);
}

// Whichever one is missing, all four are written again, byte for byte, and
// a longer old file does not keep its tail.
TEST_F(UnpackTest, OneMissingRewritesAllFourFromTheBlock) {
  for (int missing = 0; missing < 4; ++missing) {
    SCOPED_TRACE(kLowerNames[missing]);
    for (const auto& e : fs::directory_iterator(here_)) fs::remove(e.path());
    for (int i = 0; i < 4; ++i)
      if (i != missing) Spit(kLowerNames[i], Pattern(40 + i, files_.part[i].size() + 100, i < 3));
    UnpackScreenFilesFrom(image_);
    ExpectUnpackedFromBlock(kLowerNames);
    EXPECT_EQ(Entries().size(), 4u);
  }
}

TEST_F(UnpackTest, NamesInAnyCaseAreTheSameFiles) {
  // all present in odd cases: nothing is written, help comes from "Help.Scr"
  const char* const odd[4] = {"Promo.Scr", "OVERVIEW.SCR", "play.SCR", "Help.Scr"};
  Bytes help = Pattern(50, 6048, false);
  for (int i = 0; i < 3; ++i) Spit(odd[i], Pattern(51 + i, 4007, true));
  Spit(odd[3], help);
  UnpackScreenFilesFrom(image_);
  EXPECT_EQ(Entries(), (std::set<std::string>{odd[0], odd[1], odd[2], odd[3]}));
  EXPECT_EQ(Slurp(odd[2]), Pattern(53, 4007, true));
  ExpectHelpImagesOf(help);

  // one missing: the others are rewritten under the names they have
  fs::remove(odd[3]);
  UnpackScreenFilesFrom(image_);
  const std::vector<std::string> after = {"Promo.Scr", "OVERVIEW.SCR", "play.SCR", "help.scr"};
  EXPECT_EQ(Entries(), std::set<std::string>(after.begin(), after.end()));
  ExpectUnpackedFromBlock(after);
}

TEST_F(UnpackTest, FileMissingCountsFilesAndDirectoriesInAnyCase) {
  Spit("Play.Scr", {1});
  fs::create_directory("HELP.SCR");
  struct Case {
    const char* name;
    int missing;
  };
  constexpr Case kCases[] = {{"PLAY.SCR", 0}, {"play.scr", 0}, {"Play.Scr", 0}, {"help.scr", 0},
                             {"HELP.SCR", 0}, {"PROMO.SCR", 1}, {"PLAY.SC", 1},  {"PLAY.SCR.", 1},
                             {"", 1}};
  for (const Case& c : kCases) EXPECT_EQ(FileMissing(c.name), c.missing) << '"' << c.name << '"';
}

// A program without the block (stripped, or not ours) and no zorp.exe
// beside: nothing is written, the help images stay blank, the game goes on.
TEST_F(UnpackTest, NoBlockInTheImageWritesNothing) {
  Bytes block = files_.Joined();
  Bytes damaged = Pattern(9, 5000, false);
  damaged.insert(damaged.end(), block.begin(), block.end());
  damaged[5000 + 4007 + 3] ^= 0xFF;  // the overview's header
  Bytes shifted = Pattern(9, 5000, false);
  shifted.insert(shifted.end(), block.begin(), block.end());
  shifted.push_back(0);  // one byte behind the block: it no longer ends the file
  struct Case {
    const char* what;
    std::optional<Bytes> image;
  };
  const Case kCases[] = {
      {"no such file", std::nullopt},
      {"shorter than a block", Bytes(block.begin(), block.end() - 1)},
      {"a program without a block", Pattern(9, 30000, false)},
      {"a damaged header", damaged},
      {"bytes behind the block", shifted},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::path image = beside_ / "other";
    fs::remove(image);
    if (c.image) Spit(image, *c.image);
    UnpackScreenFilesFrom(image);
    EXPECT_TRUE(Entries().empty());
    ExpectHelpImagesZero();
  }
  // the real self image of this test program carries no block either
  UnpackScreenFiles();
  EXPECT_TRUE(Entries().empty());
}

TEST_F(UnpackTest, ZorpExeInTheDirectoryIsTheFallback) {
  fs::copy_file(image_, "ZORP.EXE");
  UnpackScreenFilesFrom(beside_ / "none");
  ExpectUnpackedFromBlock(kLowerNames);
  EXPECT_EQ(Entries().size(), 5u);
}

TEST_F(UnpackTest, ShortHelpFileLeavesTheMissingTailBlank) {
  for (int i = 0; i < 3; ++i) Spit(kLowerNames[i], files_.part[i]);
  Bytes help = Pattern(60, 1500, false);  // image 0 and 492 bytes of image 1
  Spit("help.scr", help);
  UnpackScreenFilesFrom(image_);
  EXPECT_EQ(Slurp("help.scr"), help);  // present, so not rewritten
  ExpectHelpImagesOf(help);
  EXPECT_EQ(HelpImages[1][491], help[1499]);
  EXPECT_EQ(HelpImages[1][492], 0);
}

TEST_F(UnpackTest, DirectoryNamedHelpScrIsLeftAloneAndTheOthersAreWritten) {
  fs::create_directory("HELP.SCR");
  UnpackScreenFilesFrom(image_);
  EXPECT_TRUE(fs::is_directory("HELP.SCR"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"HELP.SCR", "overview.scr", "play.scr", "promo.scr"}));
  ExpectUnpackedFromBlock({"promo.scr", "overview.scr", "play.scr"});  // the block's first three
  ExpectHelpImagesZero();
}

TEST_F(UnpackTest, ALinkOutOfTheDirectoryIsNeverWrittenThrough) {
  fs::path outside = beside_ / "elsewhere.scr";
  Spit(outside, {'k', 'e', 'e', 'p'});
  fs::create_symlink(outside, "play.scr");
  fs::create_symlink(beside_ / "not-there", "overview.scr");
  UnpackScreenFilesFrom(image_);  // promo and help are missing
  EXPECT_EQ(Slurp(outside), (Bytes{'k', 'e', 'e', 'p'}));
  EXPECT_FALSE(fs::exists(beside_ / "not-there"));
  EXPECT_EQ(Slurp("promo.scr"), files_.part[0]);
  EXPECT_EQ(Slurp("help.scr"), files_.part[3]);
}

// Runs the unpacking in a child process, so that a hang fails the test
// within seconds instead of stopping the run. With `unprivileged` a root
// test run drops to nobody first, as root may write anywhere. The result is
// the child's exit status, 0 when its help images stayed blank and 1 when
// they were read, or 128 + the signal that ended it.
int UnpackInChild(const fs::path& image, bool unprivileged) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(10);
    if (unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(3);
    UnpackScreenFilesFrom(image);
    for (const CellBuffer& help : HelpImages)
      if (help != CellBuffer(kHelpImageBytes, 0)) _exit(1);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(UnpackTest, AFifoUnderAScreenNameDoesNotHangTheStart) {
  ASSERT_EQ(mkfifo("help.scr", 0644), 0);
  EXPECT_EQ(UnpackInChild(image_, false), 0);  // an ordinary open would wait for a writer
  EXPECT_EQ(Slurp("play.scr"), files_.part[2]);
}

TEST_F(UnpackTest, ADirectoryThatRefusesWritesOrReadsStopsNothing) {
  struct Case {
    unsigned mode;
    const char* what;
    bool written;  // whether the missing files may appear
  };
  constexpr Case kCases[] = {{0555, "read-only", false},
                             {0111, "neither readable nor writable", false},
                             {0333, "writable but not readable", true}};
  fs::permissions(image_, fs::perms(0644));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::permissions(here_, fs::perms::owner_all);
    for (const auto& e : fs::directory_iterator(here_)) fs::remove(e.path());
    Spit("play.scr", {'o', 'l', 'd'});
    fs::permissions("play.scr", fs::perms(0444));  // present, and no one may rewrite it
    fs::permissions(here_, fs::perms(c.mode));
    EXPECT_EQ(UnpackInChild(image_, true), c.written ? 1 : 0);
    fs::permissions(here_, fs::perms::owner_all);
    EXPECT_EQ(Slurp("play.scr"), (Bytes{'o', 'l', 'd'}));
    if (c.written) {
      // it cannot see play.scr, so all count as missing: the others are written
      EXPECT_EQ(Slurp("promo.scr"), files_.part[0]);
      EXPECT_EQ(Slurp("help.scr"), files_.part[3]);
    } else {
      EXPECT_EQ(Entries(), std::set<std::string>{"play.scr"});
    }
  }
}

// The built program, unpacked in an empty directory, gives exactly the files
// the build made.
TEST_F(UnpackTest, TheBuiltGameCarriesTheBuiltScreenFiles) {
  fs::path binary = ZORP_BINARY;
  auto program = Slurp(binary);
  auto bare = Slurp(binary.parent_path() / "zorp_bare");
  ASSERT_TRUE(program && bare);
  EXPECT_EQ(program->size(), bare->size() + 18069);
  UnpackScreenFilesFrom(binary);
  const char* const built[4] = {"PROMO.SCR", "OVERVIEW.SCR", "PLAY.SCR", "HELP.SCR"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(built[i]);
    auto expected = Slurp(fs::path(ZORP_DATA_DIR) / built[i]);
    ASSERT_TRUE(expected);
    EXPECT_EQ(Slurp(kLowerNames[i]), expected);
  }
}

// What `cmake --install` puts in place, stripping asked for, still carries
// the block that the build appended.
TEST(UnpackInstalled, AnInstalledGameKeepsItsScreenFiles) {
  std::string prefix = "/tmp/zorp-install-XXXXXX";
  ASSERT_NE(mkdtemp(prefix.data()), nullptr);
  fs::path build = fs::path(ZORP_BINARY).parent_path();
  std::string command = "cmake --install '" + build.string() + "' --prefix '" + prefix +
                        "' --strip > '" + prefix + "/log' 2>&1";
  int status = std::system(command.c_str());
  std::vector<uint8_t> block = ReadScreenBlock(prefix + "/" ZORP_INSTALL_BINDIR "/zorp");
  auto built = Slurp(build / "data" / "screens.blk");
  std::error_code ec;
  auto installedSize = fs::file_size(prefix + "/" ZORP_INSTALL_BINDIR "/zorp", ec);
  fs::remove_all(prefix);
  ASSERT_EQ(status, 0) << command;
  ASSERT_TRUE(built);
  EXPECT_EQ(block, *built);
  EXPECT_LT(installedSize, fs::file_size(ZORP_BINARY));  // really stripped, then re-appended
}

// The real game started in a terminal, in a directory of its own: `setup`
// is a shell command run there first, `program` the one that becomes the game.
struct GameRun {
  const char* what;
  const char* setup;
  const char* program;
  bool unpacked;
};

TEST(UnpackInTheRealGame, StartsInAnEmptyDirectoryOrFromAStrippedCopy) {
  const GameRun kRuns[] = {
      {"the built game", "true", "\"$ZORP\"", true},
      {"a stripped copy, nothing to unpack from", "cp \"$ZORP\" game && strip game", "./game", false},
      {"a stripped copy beside zorp.exe", "cp \"$ZORP\" game && strip game && cp \"$ZORP\" zorp.exe",
       "./game", true},
  };
  for (const GameRun& run : kRuns) {
    SCOPED_TRACE(run.what);
    std::string command = std::string("sh -c 'ZORP=") + ZORP_BINARY + "; " + run.setup + " && exec " +
                          run.program + "'";
    TmuxSession s(command, 80, 25, {"TERM=xterm"});
    if (!s.ok()) GTEST_SKIP() << "tmux not available";
    // the notice, or without screen files the unpacking line left on page 0
    ASSERT_TRUE(s.WaitFor(run.unpacked ? "Press <any key> to start" : "please wait . . .", 10));
    for (const char* name : {"PROMO.SCR", "OVERVIEW.SCR", "PLAY.SCR", "HELP.SCR"}) {
      std::string lower = name;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      auto written = Slurp(fs::path(s.dir()) / lower);
      if (run.unpacked) {
        EXPECT_EQ(written, Slurp(fs::path(ZORP_DATA_DIR) / name)) << name;
      } else {
        EXPECT_FALSE(written) << name;
      }
    }
    s.Keys("Enter");  // the notice goes; the Main Menu comes up either way
    EXPECT_TRUE(s.WaitFor("Play a new game"));
  }
}

}  // namespace
}  // namespace zorp::test
