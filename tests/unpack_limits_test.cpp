// Unpacking where the disk runs full or a file-size limit stops a write:
// no cut file ever stands under a screen name, every file that is there is
// whole, and the next run with room writes the rest and leaves the whole
// ones as they are. Tried on the in-memory file system, on a real tmpfs of
// 8 KB (root only) and under a real file-size limit. In memory too: the
// installed game's upgrade, which replaces an earlier version's file and
// keeps an edited one.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "app/actions.h"
#include "app/unpack.h"
#include "platform/memfiles.h"
#include "platform/screenfiles.h"
#include "support/fixture.h"
#include "support/sandbox.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* const kNames[4] = {"promo.scr", "overview.scr", "play.scr", "help.scr"};

// The build's screen files, by the names the game writes.
std::map<std::string, Bytes> BuiltFiles() {
  const char* const built[4] = {"PROMO.SCR", "OVERVIEW.SCR", "PLAY.SCR", "HELP.SCR"};
  std::map<std::string, Bytes> files;
  for (int i = 0; i < 4; ++i) {
    std::ifstream in(std::string(ZORP_DATA_DIR) + "/" + built[i], std::ios::binary);
    files[kNames[i]] = Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

// ---- In memory ----

class UnpackInMemory : public ZorpTest {
 protected:
  UnpackInMemory() {
    InstallFileSystem(&files);
    Bytes image(3000, 0x90);  // a program, then the block
    for (int i = 0; i < 4; ++i) {
      part[i] = Bytes(kScreenFiles[i].size, static_cast<uint8_t>(0x41 + i));
      if (i < 3) std::copy(std::begin(kScreenHeader), std::end(kScreenHeader), part[i].begin());
      image.insert(image.end(), part[i].begin(), part[i].end());
    }
    files.files[files.ownImage] = image;
  }
  ~UnpackInMemory() override { InstallFileSystem(nullptr); }
  // The names in the directory, each with whether it is its block part.
  std::map<std::string, bool> Directory() {
    std::map<std::string, bool> out;
    for (const std::string& name : files.List()) {
      int i = 0;
      while (i < 4 && name != kNames[i]) ++i;
      out[name] = i < 4 && files.files[name] == part[i];
    }
    return out;
  }
  MemoryFiles files;
  Bytes part[4];
};

TEST_F(UnpackInMemory, AFullDiskOrASizeLimitLeavesOnlyWholeFilesAndTheNextRunMends) {
  struct Case {
    const char* what;
    size_t capacity, fileLimit;
    std::map<std::string, bool> after;  // the directory after the first run
  };
  const Case kCases[] = {
      {"a disk with room for two", 10000, SIZE_MAX, {{"promo.scr", true}, {"overview.scr", true}}},
      {"a disk with room for three", 15000, SIZE_MAX,
       {{"promo.scr", true}, {"overview.scr", true}, {"play.scr", true}}},
      {"a limit of 5000 bytes a file", SIZE_MAX, 5000,
       {{"promo.scr", true}, {"overview.scr", true}, {"play.scr", true}}},
      {"a limit of 4006 bytes a file", SIZE_MAX, 4006, {}},
  };
  const std::map<std::string, bool> whole = {
      {"promo.scr", true}, {"overview.scr", true}, {"play.scr", true}, {"help.scr", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    files.files = {{files.ownImage, files.files[files.ownImage]}};
    size_t image = files.files[files.ownImage].size();  // the disk holds the program too
    files.capacity = c.capacity == SIZE_MAX ? SIZE_MAX : c.capacity + image;
    files.fileLimit = c.fileLimit;
    UnpackScreenFiles();
    EXPECT_EQ(Directory(), c.after);
    files.capacity = files.fileLimit = SIZE_MAX;
    files.renamedTo.clear();
    UnpackScreenFiles();
    EXPECT_EQ(Directory(), whole);
    EXPECT_EQ(files.renamedTo.size(), 4 - c.after.size()) << "a whole file was written again";
  }
}

// The promo.scr that a version before this one wrote.
Bytes EarlierPromo() {
  std::ifstream in(std::string(ZORP_SOURCE_DIR) + "/tests/data/promo-54aff88.bin", std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// This version's four files stand, promo.scr as the case has it: only the
// installed game's rule replaces it, and only when an earlier version wrote
// it as it is; a changed byte or one more make it the player's.
TEST_F(UnpackInMemory, AnUpgradeReplacesAnEarlierVersionsFileAndKeepsAnEditedOne) {
  const Bytes earlier = EarlierPromo();
  ASSERT_EQ(earlier.size(), kScreenFileBytes);
  Bytes edited = earlier, longer = earlier;
  edited[100] ^= 0x01;
  longer.push_back('\n');
  const auto current = BuiltInCopy(kScreenFiles[0]);
  ASSERT_NE(earlier, Bytes(current.begin(), current.end())) << "the earlier promo is this version's";
  struct Case {
    const char* what;
    const Bytes& promo;
    ScreenFileRule rule;
    bool replaced;
  };
  const Case kCases[] = {
      {"an earlier version's, installed", earlier, ScreenFileRule::kReplaceEarlierVersions, true},
      {"an earlier version's, in the tree", earlier, ScreenFileRule::kKeepWholeFiles, false},
      {"one byte edited, installed", edited, ScreenFileRule::kReplaceEarlierVersions, false},
      {"one byte added, installed", longer, ScreenFileRule::kReplaceEarlierVersions, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    for (const ScreenFile& file : kScreenFiles) {
      auto own = BuiltInCopy(file);
      files.files[file.name] = Bytes(own.begin(), own.end());
    }
    files.files["promo.scr"] = c.promo;
    files.renamedTo.clear();
    UnpackScreenFilesFrom(files.ownImage, c.rule);
    EXPECT_EQ(files.files["promo.scr"], c.replaced ? part[0] : c.promo);
    EXPECT_EQ(files.renamedTo, c.replaced ? std::vector<std::string>{"promo.scr"} : std::vector<std::string>{});
  }
}

// ---- On a real disk ----

// The directory `path` is the current one while this lives.
class InDirectory {
 public:
  explicit InDirectory(const std::string& path) : old_(fs::current_path()) { fs::current_path(path); }
  ~InDirectory() {
    std::error_code ec;
    fs::current_path(old_, ec);
  }

 private:
  fs::path old_;
};

// Each entry of the current directory with its inode, or 0 when it is not
// the build's file of that name.
std::map<std::string, ino_t> WholeFiles() {
  const std::map<std::string, Bytes> built = BuiltFiles();
  std::map<std::string, ino_t> out;
  for (const auto& e : fs::directory_iterator(".")) {
    std::string name = e.path().filename().string();
    std::ifstream in(e.path(), std::ios::binary);
    Bytes bytes(std::istreambuf_iterator<char>(in), {});
    struct stat st {};
    lstat(name.c_str(), &st);
    out[name] = built.count(name) && built.at(name) == bytes ? st.st_ino : 0;
  }
  return out;
}

// The tmpfs of the report: 8 KB hold two of the four files. The game unpacks
// from its own block (the built program's image).
TEST(UnpackOnAFullDisk, NoCutFileAndARunWithRoomWritesTheRest) {
  SmallDisk disk(8192);
  if (!disk.ok()) GTEST_SKIP() << "no tmpfs to mount (the test needs root)";
  InDirectory here(disk.path());
  UnpackScreenFilesFrom(ZORP_BINARY);
  const std::map<std::string, ino_t> first = WholeFiles();
  EXPECT_LT(first.size(), 4u) << "the disk was not full";
  for (const auto& [name, inode] : first) EXPECT_NE(inode, 0u) << name << " is there but not whole";
  ASSERT_TRUE(disk.Resize(1 << 20));
  UnpackScreenFilesFrom(ZORP_BINARY);
  const std::map<std::string, ino_t> second = WholeFiles();
  EXPECT_EQ(second.size(), 4u);
  for (const auto& [name, inode] : second) EXPECT_NE(inode, 0u) << name << " is there but not whole";
  for (const auto& [name, inode] : first) EXPECT_EQ(second.at(name), inode) << name << " was written again";
}

// Under a file-size limit the kernel sends SIGXFSZ, which ends a program by
// default: the child must come back, with its own SIGXFSZ handler in place
// again, and with the three files that fit whole and no trace of the fourth.
volatile sig_atomic_t g_xfsz = 0;
void CountXfsz(int) { g_xfsz = g_xfsz + 1; }

TEST(UnpackUnderAFileSizeLimit, WritesWhatFitsWholeAndNothingElse) {
  WorkingTempDir dir("zorp-limit");
  int result = RunInChild([] {
    struct rlimit limit = {5000, 5000};  // a screen fits, the help file does not
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    signal(SIGXFSZ, CountXfsz);
    UnpackScreenFilesFrom(ZORP_BINARY);
    struct sigaction now {};
    sigaction(SIGXFSZ, nullptr, &now);
    if (now.sa_handler != CountXfsz) return 2;
    return g_xfsz == 0 ? 0 : 1;  // the limit only failed the write
  });
  ASSERT_EQ(result, 0) << "1: SIGXFSZ reached the handler, 2: the handler was not put back";
  const std::map<std::string, ino_t> first = WholeFiles();
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(first.count("help.scr"), 0u);
  for (const auto& [name, inode] : first) EXPECT_NE(inode, 0u) << name << " is there but not whole";
  UnpackScreenFilesFrom(ZORP_BINARY);
  EXPECT_EQ(WholeFiles().size(), 4u);
  EXPECT_NE(WholeFiles().at("help.scr"), 0u);
}

}  // namespace
}  // namespace zorp::test
