// Writing the screen files out of the program's image at start-up, and
// reading the help images. Each test runs in a fresh empty directory; the
// images it unpacks from live in a second directory beside it, so that
// "nothing written outside" can be checked there too. The test blocks hold
// patterns that no built screen has, so a file written from the built-in
// copy instead of the block shows.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/actions.h"
#include "app/selfimage.h"
#include "app/unpack.h"
#include "platform/files.h"
#include "platform/screenfiles.h"
#include "support/fixture.h"
#include "support/sandbox.h"
#include "support/tmux.h"
#include "terminal/signals.h"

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

const std::vector<std::string> kLowerNames = {"promo.scr", "overview.scr", "play.scr", "help.scr"};

class UnpackTest : public ZorpTest {
 protected:
  UnpackTest() {
    for (CellBuffer& image : HelpImages) image.assign(kHelpImageBytes, 0);
    fs::permissions(beside_, fs::perms(0755));
    Bytes program = Pattern(9, 5000, false);  // the program proper, then the block
    Bytes block = files_.Joined();
    program.insert(program.end(), block.begin(), block.end());
    Spit(image_, program);
  }
  ~UnpackTest() override {
    for (CellBuffer& image : HelpImages) image.assign(kHelpImageBytes, 0);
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
  // The four files as the build made them, under the names the game writes.
  void ExpectTheBuiltFiles() {
    EXPECT_EQ(Entries().size(), 4u);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(kBuilt[i]);
      auto built = Slurp(fs::path(ZORP_DATA_DIR) / kBuilt[i]);
      ASSERT_TRUE(built);
      EXPECT_EQ(Slurp(here_ / kLowerNames[i]), built);
    }
  }
  static Page PageFrom(const Bytes& file) {
    Page page;
    std::copy(file.begin() + 7, file.begin() + 7 + kPageBytes, page.bytes.begin());
    return page;
  }
  static constexpr const char* kBuilt[4] = {"PROMO.SCR", "OVERVIEW.SCR", "PLAY.SCR", "HELP.SCR"};

  BlockFiles files_;
  WorkingTempDir hereDir_{"zorp-unpack"};
  TempDir besideDir_{"zorp-image"};
  fs::path here_ = hereDir_.path(), beside_ = besideDir_.path(), image_ = beside_ / "zorp";
};


// Unpacks from `image` and checks the help images: 0 when they came out as
// the six parts of `help`, 1 when not.
int UnpackAndCheckHelp(const fs::path& image, const Bytes& help) {
  UnpackScreenFilesFrom(image);
  for (size_t n = 0; n < 6; ++n)
    if (HelpImages[n] != Bytes(help.begin() + 1008 * n, help.begin() + 1008 * (n + 1))) return 1;
  return 0;
}

// Runs the unpacking in a child process, so that a hang fails the test
// within seconds instead of stopping the run: UnpackAndCheckHelp's result,
// or 128 + the signal that ended it.
int UnpackInChild(const fs::path& image, const Bytes& help) {
  return RunInChild([&] { return UnpackAndCheckHelp(image, help); });
}

// The same as the user nobody (root may write anywhere), in the current
// directory `place`'s: the child first shows that it reaches the directory
// itself (its play.scr) and the image, else kNotReached.
int UnpackAsNobody(const SharedDir& place, const fs::path& image, const Bytes& help) {
  return RunAsNobody(place, [&] {
    struct stat st;
    if (stat((place.path() / "play.scr").c_str(), &st) != 0 || access(image.c_str(), R_OK) != 0)
      return kNotReached;
    return UnpackAndCheckHelp(image, help);
  });
}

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

// Edited pictures in all four files; one of them damaged: only that one is
// written again, from the block, and the others stay as they were. A file
// longer than its format still checks and stays too.
TEST_F(UnpackTest, OnlyAFileThatDoesNotCheckIsWrittenAgain) {
  using Make = std::optional<Bytes> (*)(const Bytes& edited);
  struct Damage {
    const char* what;
    Make make;
    bool screensOnly;  // HELP.SCR has no header to damage
    bool rewritten;
  };
  const Damage kDamages[] = {
      {"missing", [](const Bytes&) -> std::optional<Bytes> { return std::nullopt; }, false, true},
      {"empty", [](const Bytes&) -> std::optional<Bytes> { return Bytes{}; }, false, true},
      {"one byte short", [](const Bytes& e) -> std::optional<Bytes> { return Bytes(e.begin(), e.end() - 1); },
       false, true},
      {"another header", [](const Bytes& e) -> std::optional<Bytes> {
         Bytes b = e;
         b[5] = 0x9F;  // 3999 bytes of image
         return b;
       }, true, true},
      {"longer", [](const Bytes& e) -> std::optional<Bytes> {
         Bytes b = e;
         b.resize(e.size() + 100, 'x');
         return b;
       }, false, false},
  };
  for (const Damage& damage : kDamages)
    for (int hit = 0; hit < 4; ++hit) {
      if (damage.screensOnly && hit == 3) continue;
      SCOPED_TRACE(std::string(damage.what) + " " + kLowerNames[hit]);
      for (const auto& e : fs::directory_iterator(here_)) fs::remove(e.path());
      Bytes edited[4];
      for (int i = 0; i < 4; ++i) {
        edited[i] = Pattern(40 + i, files_.part[i].size(), i < 3);
        std::optional<Bytes> put = i == hit ? damage.make(edited[i]) : edited[i];
        if (put) Spit(kLowerNames[i], *put);
        if (i == hit && !damage.rewritten) edited[i] = *put;
      }
      UnpackScreenFilesFrom(image_);
      for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Slurp(kLowerNames[i]) == (i == hit && damage.rewritten ? files_.part[i] : edited[i]))
            << kLowerNames[i];
      EXPECT_EQ(Entries().size(), 4u);  // nothing left beside them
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

  // one missing: only that one is written, under the name the game writes
  fs::remove(odd[3]);
  UnpackScreenFilesFrom(image_);
  EXPECT_EQ(Entries(), (std::set<std::string>{odd[0], odd[1], odd[2], "help.scr"}));
  EXPECT_EQ(Slurp(odd[2]), Pattern(53, 4007, true));
  EXPECT_EQ(Slurp("help.scr"), files_.part[3]);

  // a cut one in odd case is mended where it stands, not beside it
  Spit(odd[2], Bytes(100, 1));
  UnpackScreenFilesFrom(image_);
  EXPECT_EQ(Entries(), (std::set<std::string>{odd[0], odd[1], odd[2], "help.scr"}));
  EXPECT_EQ(Slurp(odd[2]), files_.part[2]);
}

// Two entries for one name: unpacking checks and mends the one that loading
// then takes, the one spelt in lower case (else the first in sorted order).
TEST_F(UnpackTest, OfTwoEntriesForOneNameUnpackingAndLoadingTakeTheSameOne) {
  struct Case {
    const char* taken;
    const char* other;
  };
  constexpr Case kCases[] = {{"play.scr", "PLAY.SCR"}, {"PLAY.SCR", "Play.scr"}, {"PLAY.scr", "play.SCR"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.taken);
    for (const auto& e : fs::directory_iterator(here_)) fs::remove(e.path());
    Spit(c.taken, Bytes(10, 1));               // cut: to be mended
    Spit(c.other, Pattern(70, 4007, true));  // whole, but not the one the name reaches
    UnpackScreenFilesFrom(image_);
    EXPECT_EQ(Slurp(c.taken), files_.part[2]);
    EXPECT_EQ(Slurp(c.other), Pattern(70, 4007, true));
    EXPECT_TRUE(LoadScreenFile("play.scr"));
    EXPECT_EQ(TheConsole().page(0).Char(1, 1), files_.part[2][7]);
    EXPECT_EQ(Dump(TheConsole().page(0), 1, 1, 25, 80), Dump(PageFrom(files_.part[2]), 1, 1, 25, 80));
  }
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
// beside: the four files come from the copy built into the program, the
// same bytes as the build's screen files.
TEST_F(UnpackTest, WithoutABlockTheBuiltInCopyIsUnpacked) {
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
    for (const auto& e : fs::directory_iterator(here_)) fs::remove(e.path());
    fs::path image = beside_ / "other";
    fs::remove(image);
    if (c.image) Spit(image, *c.image);
    UnpackScreenFilesFrom(image);
    ExpectTheBuiltFiles();
    ExpectHelpImagesOf(*Slurp(fs::path(ZORP_DATA_DIR) / "HELP.SCR"));
  }
  // the real self image of this test program carries no block either
  for (const auto& e : fs::directory_iterator(here_)) fs::remove(e.path());
  UnpackScreenFiles();
  ExpectTheBuiltFiles();
}

TEST_F(UnpackTest, ZorpExeInTheDirectoryIsTheFallback) {
  fs::copy_file(image_, "ZORP.EXE");
  UnpackScreenFilesFrom(beside_ / "none");
  ExpectUnpackedFromBlock(kLowerNames);
  EXPECT_EQ(Entries().size(), 5u);
}

// Whatever else stands under a name (a directory, a link, a FIFO) is left
// as it is, never written through, and never waited on: the other files
// are written, and the help images come from the built-in copy.
TEST_F(UnpackTest, DirectoriesLinksAndFifosUnderTheNamesAreLeftAlone) {
  fs::path outside = beside_ / "elsewhere.scr";
  Spit(outside, {'k', 'e', 'e', 'p'});
  const Bytes builtHelp = *Slurp(fs::path(ZORP_DATA_DIR) / "HELP.SCR");
  struct Case {
    const char* what;
    int (*make)(const fs::path& outside, const fs::path& beside);  // puts it under "help.scr"
    bool (*stays)();
  };
  const Case kCases[] = {
      {"a directory", [](const fs::path&, const fs::path&) { return mkdir("HELP.SCR", 0755); },
       [] { return fs::is_directory("HELP.SCR"); }},
      {"a link out of the directory",
       [](const fs::path& o, const fs::path&) { return symlink(o.c_str(), "help.scr"); },
       [] { return fs::is_symlink("help.scr"); }},
      {"a dangling link",
       [](const fs::path&, const fs::path& b) { return symlink((b / "not-there").c_str(), "help.scr"); },
       [] { return fs::is_symlink("help.scr"); }},
      {"a FIFO", [](const fs::path&, const fs::path&) { return mkfifo("help.scr", 0644); },
       [] { return fs::is_fifo(fs::symlink_status("help.scr")); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const auto& e : fs::directory_iterator(here_)) fs::remove(e.path());
    ASSERT_EQ(c.make(outside, beside_), 0);
    EXPECT_EQ(UnpackInChild(image_, builtHelp), 0);  // an ordinary open of a FIFO would wait
    EXPECT_TRUE(c.stays());
    EXPECT_EQ(Entries().size(), 4u);
    ExpectUnpackedFromBlock({"promo.scr", "overview.scr", "play.scr"});  // the block's first three
    EXPECT_EQ(Slurp(outside), (Bytes{'k', 'e', 'e', 'p'}));
    EXPECT_FALSE(fs::exists(beside_ / "not-there"));
  }
}

// A directory where the game may not write, or not list: what checks is
// used and kept, nothing is written where it cannot be, and the game goes
// on with the built-in copy. Root may do both anywhere, so a root test run
// unpacks as nobody, in places that nobody is shown to reach.
TEST_F(UnpackTest, ADirectoryThatRefusesWritesOrReadsStopsNothing) {
  struct Case {
    unsigned mode;
    const char* what;
    bool written;  // whether the missing files may appear
  };
  constexpr Case kCases[] = {{0555, "read-only", false},
                             {0111, "neither readable nor writable", false},
                             {0333, "writable but not readable", true}};
  WorkingSharedDir place("zorp-refuse");
  SharedDir imageDir("zorp-image");
  if (!place.ok() || !imageDir.ok()) GTEST_SKIP() << place.why() << imageDir.why();
  here_ = place.path();
  image_ = imageDir / "zorp";
  fs::copy_file(beside_ / "zorp", image_);
  fs::permissions(image_, fs::perms(0644));
  const Bytes edited = Pattern(80, 4007, true);
  const Bytes builtHelp = *Slurp(fs::path(ZORP_DATA_DIR) / "HELP.SCR");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    fs::permissions(here_, fs::perms::owner_all);
    for (const auto& e : fs::directory_iterator(here_)) fs::remove(e.path());
    Spit("play.scr", edited);
    fs::permissions("play.scr", fs::perms(0444));  // whole, and no one may rewrite it
    fs::permissions(here_, fs::perms(c.mode));
    EXPECT_EQ(UnpackAsNobody(place, image_, c.written ? files_.part[3] : builtHelp), 0)
        << kNotReached << ": the child did not reach the directory or the image, " << kStillRoot
        << ": it could not give up root";
    fs::permissions(here_, fs::perms::owner_all);
    EXPECT_EQ(Slurp("play.scr"), edited);  // found by its name even where the listing fails
    if (c.written) {
      ExpectUnpackedFromBlock({"promo.scr", "overview.scr"});
      EXPECT_EQ(Slurp("help.scr"), files_.part[3]);
    } else {
      EXPECT_EQ(Entries(), std::set<std::string>{"play.scr"});
    }
  }
}

// The real file system, with every screen file's write held half done
// until the process ends: at that moment it writes a byte to `ready`.
class HeldHalfWay : public FileSystemOver {
 public:
  explicit HeldHalfWay(int ready) : FileSystemOver(TheFiles()), ready_(ready) {}
  std::unique_ptr<NewFile> CreateFresh(const std::string& stem) override {
    std::unique_ptr<NewFile> file = inner().CreateFresh(stem);
    return file ? std::make_unique<Held>(std::move(file), ready_) : nullptr;
  }

 private:
  class Held : public NewFile {
   public:
    Held(std::unique_ptr<NewFile> inner, int ready) : inner_(std::move(inner)), ready_(ready) {}
    const std::string& name() const override { return inner_->name(); }
    bool Write(const uint8_t* data, size_t size) override {
      inner_->Write(data, size / 2);
      if (write(ready_, "h", 1) != 1) return false;
      for (;;) pause();  // until a signal ends the process
    }
    bool Finish() override { return inner_->Finish(); }

   private:
    std::unique_ptr<NewFile> inner_;
    int ready_;
  };
  int ready_;
};

// A child that is killed and reaped, and its pipe closed, on every way
// out of the test (a failed check or an exception too).
class ChildReaped {
 public:
  ChildReaped(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
  ~ChildReaped() { Reap(false); }
  ChildReaped(const ChildReaped&) = delete;
  ChildReaped& operator=(const ChildReaped&) = delete;
  // The child's wait status; it is killed first unless it is known to be
  // ending (its pipe closed).
  int Reap(bool ending) {
    if (pid_ > 0) {
      if (!ending) kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      pid_ = 0;
      close(fd_);
    }
    return status_;
  }

 private:
  pid_t pid_;
  int fd_;
  int status_ = 0;
};

// A signal that ends the game while a screen file is half written takes
// the temporary file with it: nothing is left in the directory. A quit
// signal, which waits for the game's own way out, ends it by the watchdog
// here, as that way never comes.
TEST_F(UnpackTest, ASignalWhileAFileIsHalfWrittenLeavesNothing) {
  const int kSignals[] = {SIGUSR1, SIGALRM, SIGXCPU, SIGSEGV, SIGTERM};
  for (int sig : kSignals) {
    SCOPED_TRACE(strsignal(sig));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(pipeFds[0]);
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      InstallHandlers();
      HeldHalfWay held(pipeFds[1]);
      InstallFileSystem(&held);
      UnpackScreenFilesFrom(image_);
      _exit(0);
    }
    close(pipeFds[1]);
    ChildReaped reaped(pid, pipeFds[0]);
    pollfd p{pipeFds[0], POLLIN, 0};
    char byte = 0;
    const bool heldThere = poll(&p, 1, static_cast<int>(kPatience * 1000)) == 1 && read(pipeFds[0], &byte, 1) == 1;
    const std::set<std::string> during = Entries();
    kill(pid, heldThere ? sig : SIGKILL);
    p.revents = 0;
    const bool ended = poll(&p, 1, static_cast<int>(kPatience * 1000)) == 1;  // the pipe closes with the child
    const int status = reaped.Reap(ended);
    ASSERT_TRUE(heldThere) << "the write was never reached";
    ASSERT_EQ(during.size(), 1u);
    EXPECT_EQ(during.begin()->rfind(".promo.scr.", 0), 0u) << *during.begin();
    EXPECT_TRUE(ended && WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_EQ(Entries(), std::set<std::string>{});
  }
}

TEST_F(UnpackTest, TheBuiltGameCarriesTheBuiltScreenFiles) {
  fs::path binary = ZORP_BINARY;
  auto program = Slurp(binary);
  auto bare = Slurp(binary.parent_path() / "zorp_bare");
  ASSERT_TRUE(program && bare);
  EXPECT_EQ(program->size(), bare->size() + 18069);
  UnpackScreenFilesFrom(binary);
  ExpectTheBuiltFiles();
  // and the copy inside the program is the same block
  EXPECT_EQ(Bytes(kBuiltInBlock, kBuiltInBlock + kBlockBytes), Slurp(fs::path(ZORP_DATA_DIR) / "screens.blk"));
}

// What `cmake --install` puts in place, stripping asked for, still carries
// the block that the build appended.
// Installed into a staging directory (DESTDIR) as a package build does,
// wherever the configured install directories point (also absolute ones).
TEST(UnpackInstalled, AnInstalledGameKeepsItsScreenFiles) {
  TempDir stage("zorp-install");
  fs::path build = fs::path(ZORP_BINARY).parent_path();
  std::string command = "DESTDIR=" + ShellQuote(stage.path().string()) + " cmake --install " +
                        ShellQuote(build.string()) + " --strip > " + ShellQuote(stage / "log") + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  auto built = Slurp(build / "data" / "screens.blk");
  ASSERT_TRUE(built);
  const fs::path installed = stage.path().string() + ZORP_INSTALLED_BINARY;
  EXPECT_EQ(ReadScreenBlock(installed), *built);
  EXPECT_LT(fs::file_size(installed), fs::file_size(ZORP_BINARY));  // really stripped, then re-appended
}

// The real game started in a terminal, in a directory of its own: `setup`
// is a shell command run there first, `program` the one that becomes the
// game. Stripped as Debian strips, the program has lost its block, and
// writes the same files from zorp.exe or from its built-in copy.
TEST(UnpackInTheRealGame, StartsInAnEmptyDirectoryOrFromAStrippedCopy) {
  struct GameRun {
    const char* what;
    const char* setup;
    const char* program;
  };
  const char* strip = "cp \"$ZORP\" game && strip --strip-unneeded --remove-section=.comment "
                      "--remove-section=.note game";
  const GameRun kRuns[] = {
      {"the built game", "true", "\"$ZORP\""},
      {"a stripped copy, nothing to unpack from", strip, "./game"},
      {"a stripped copy beside zorp.exe", "cp \"$ZORP\" zorp.exe", "./game"},
  };
  for (const GameRun& run : kRuns) {
    SCOPED_TRACE(run.what);
    std::string setup = run.program == std::string("./game") ? std::string(strip) + " && " + run.setup : run.setup;
    std::string command = "ZORP=" + ShellQuote(ZORP_BINARY) + "; " + setup + " && exec " + run.program;
    TmuxSession s("sh -c " + ShellQuote(command), 80, 25, {"TERM=xterm"});
    if (!s.ok()) GTEST_SKIP() << "tmux not available";
    ASSERT_TRUE(s.WaitFor("Press <any key> to start")) << s.Screen();
    if (run.program == std::string("./game")) {
      EXPECT_TRUE(ReadScreenBlock(s.dir() + "/game").empty()) << "the strip took the block";
    }
    for (const char* name : {"PROMO.SCR", "OVERVIEW.SCR", "PLAY.SCR", "HELP.SCR"}) {
      std::string lower = name;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      EXPECT_EQ(Slurp(fs::path(s.dir()) / lower), Slurp(fs::path(ZORP_DATA_DIR) / name)) << name;
    }
    s.Keys("Enter");  // the notice goes; the Main Menu comes up
    EXPECT_TRUE(s.WaitFor("Play a new game"));
  }
}

}  // namespace
}  // namespace zorp::test
