// The saves folder: a game's file written whole under a name of its own
// (never a ".save" name for the temporary file), rewritten in place, and
// refused with the system's reason, and whole after a power cut once it is
// said to be done; the listing newest first, making no file, with leftover
// temporary and lock files removed once nobody holds them and games held
// by another program marked. On the in-memory file system and the real one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "platform/datahome.h"
#include "platform/memfiles.h"
#include "saves/folder.h"
#include "support/sandbox.h"
#include "support/tempdir.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "/home/kim/.local/share/zorp/saves";

std::string Text(const FileBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class MemorySaves : public ::testing::Test {
 protected:
  MemorySaves() { InstallFileSystem(&files); }
  ~MemorySaves() override { InstallFileSystem(nullptr); }
  std::vector<std::string> NamesIn(const std::string& folder) {
    Errno error = 0;
    std::vector<std::string> names;
    for (const FolderEntry& e : files.ListFolder(folder, &error)) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }
  MemoryFiles files;
};

TEST_F(MemorySaves, AGameIsWrittenUnderANameOfItsOwnAndRewrittenInPlace) {
  GameFile file;
  ASSERT_EQ(file.Write(kFolder, "first\n"), std::nullopt);
  const std::string path = file.path();
  EXPECT_TRUE(std::regex_match(path, std::regex(std::string(kFolder) + "/[0-9a-f]{12}\\.save"))) << path;
  EXPECT_EQ(Text(files.files.at(path)), "first\n");
  EXPECT_TRUE(files.locked.count(LockPathOf(path)));  // held while the game is in play
  ASSERT_EQ(file.Write(kFolder, "second\n"), std::nullopt);
  EXPECT_EQ(file.path(), path);
  EXPECT_EQ(Text(files.files.at(path)), "second\n");
  // each time by a rename over it, from a name that never ends in .save
  ASSERT_EQ(files.renamedTo, (std::vector<std::string>{path, path}));
  const std::vector<std::string> names = NamesIn(kFolder);
  EXPECT_EQ(names.size(), 2u);  // the game and its lock file: no temporary file left
  for (const std::string& name : names)
    if (name != fs::path(path).filename()) {
      EXPECT_FALSE(name.ends_with(".save")) << name;
    }
  // a second game gets a name of its own
  GameFile other;
  ASSERT_EQ(other.Write(kFolder, "other\n"), std::nullopt);
  EXPECT_NE(other.path(), path);
}

// Whichever step of the write fails, the old file stays, on the disk and
// after a power cut, and the fault says where and why.
TEST_F(MemorySaves, AFailedStepOfTheWriteLeavesTheOldFileAndSaysWhy) {
  GameFile file;
  ASSERT_EQ(file.Write(kFolder, "the old game\n"), std::nullopt);
  struct Case {
    const char* what;
    size_t capacity, fileLimit;
    bool finishFails;
    Errno renameError, error;
  };
  const Case kCases[] = {{"full disk", files.Used() + 4, SIZE_MAX, false, 0, ENOSPC},
                         {"file-size limit", SIZE_MAX, 4, false, 0, EFBIG},
                         {"the flush before the rename", SIZE_MAX, SIZE_MAX, true, 0, EIO},
                         {"the rename", SIZE_MAX, SIZE_MAX, false, EACCES, EACCES}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    files.capacity = c.capacity;
    files.fileLimit = c.fileLimit;
    files.finishFails = c.finishFails;
    files.renameError = c.renameError;
    std::optional<SaveFault> fault = file.Write(kFolder, "a much longer new game\n");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->error, c.error);
    EXPECT_TRUE(fault->where.starts_with(kFolder)) << fault->where;
    EXPECT_EQ(Text(files.files.at(file.path())), "the old game\n");
    EXPECT_EQ(Text(files.AfterPowerCut(kFolder).at(file.path())), "the old game\n");
    EXPECT_EQ(NamesIn(kFolder).size(), 2u);  // the temporary file went
  }
}

// A save said to be done is on the disk: its bytes flushed before the
// rename, the rename made durable by the folder's sync.
TEST_F(MemorySaves, ASaveThatIsDoneOutlivesAPowerCut) {
  GameFile file;
  ASSERT_EQ(file.Write(kFolder, "the old game\n"), std::nullopt);
  ASSERT_EQ(file.Write(kFolder, "the new game\n"), std::nullopt);
  const std::map<std::string, FileBytes> left = files.AfterPowerCut(kFolder);
  ASSERT_TRUE(left.count(file.path()));
  EXPECT_EQ(Text(left.at(file.path())), "the new game\n");
}

// A folder that cannot be synced leaves the save uncertain: it is not
// said to be done.
TEST_F(MemorySaves, AFolderThatCannotBeSyncedIsReported) {
  GameFile file;
  files.syncError = EIO;
  std::optional<SaveFault> fault = file.Write(kFolder, "game\n");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->Text(), std::string(kFolder) + ": Input/output error");
}

TEST_F(MemorySaves, AFolderThatCannotBeMadeIsNamedWithTheReason) {
  files.folderError = ENOTDIR;
  std::optional<SaveFault> fault = GameFile().Write(kFolder, "game\n");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->Text(), std::string(kFolder) + ": Not a directory");
  EXPECT_TRUE(GameFile().Write("", "game\n"));  // no folder known at all
}

TEST_F(MemorySaves, TheListingIsNewestFirstAndSkipsWhatIsNoGame) {
  files.MakeFolders(kFolder);
  const std::string f = std::string(kFolder) + "/";
  for (const char* name : {"b.save", "a.save", "c.save"}) {
    files.files[f + name] = {'x'};
    files.Touch(f + name);
  }
  files.files[f + "notes.txt"] = {'x'};
  files.directories.insert(f + "dir.save");
  files.others.insert(f + "fifo.save");
  files.files[f + ".left.tmp"] = {'x'};  // a writer that was killed
  files.files[f + ".busy.tmp"] = {'x'};  // a writer at work
  files.locked.insert(f + ".busy.tmp");
  files.locked.insert(f + ".a.lock");  // another program plays a.save
  std::vector<StoredGame> games = ListStoredGames(kFolder).games;
  std::vector<std::string> paths;
  for (const StoredGame& g : games) paths.push_back(g.path.substr(f.size()));
  EXPECT_EQ(paths, (std::vector<std::string>{"c.save", "a.save", "b.save", "fifo.save"}));
  EXPECT_TRUE(games[1].inUse);
  EXPECT_FALSE(games[0].inUse);
  EXPECT_EQ(games[3].file.error, EINVAL);  // listed, and damaged
  EXPECT_FALSE(files.files.count(f + ".left.tmp"));
  EXPECT_TRUE(files.files.count(f + ".busy.tmp"));
  EXPECT_EQ(RemoveStoredGame(f + "a.save").value_or(SaveFault{}).error, EWOULDBLOCK);
  EXPECT_EQ(RemoveStoredGame(f + "b.save"), std::nullopt);
  EXPECT_FALSE(files.files.count(f + "b.save"));
}

// The real file system, in a home of the test's own.
class RealSaves : public ::testing::Test {
 protected:
  DataHomeDir home;
};

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST_F(RealSaves, FoldersAre0700FilesAre0600AndNoTemporaryFileStays) {
  ASSERT_EQ(SavesFolder(), home.saves());
  GameFile file;
  ASSERT_EQ(file.Write(SavesFolder(), "game\n"), std::nullopt);
  ASSERT_EQ(file.Write(SavesFolder(), "game again\n"), std::nullopt);
  EXPECT_EQ(ModeOf(home.data() + "/zorp"), 0700u);
  EXPECT_EQ(ModeOf(home.saves()), 0700u);
  EXPECT_EQ(ModeOf(file.path()), 0600u);
  EXPECT_EQ(ModeOf(LockPathOf(file.path())), 0600u);
  std::ifstream in(file.path());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "game again\n");
  int entries = 0;
  for (const auto& e : fs::directory_iterator(home.saves())) {
    ++entries;
    EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
  }
  EXPECT_EQ(entries, 2);
  file.Remove();
  EXPECT_TRUE(fs::is_empty(home.saves()));
}

TEST_F(RealSaves, AGameHeldByAnotherIsInUseUntilItIsLetGo) {
  auto held = std::make_unique<GameFile>();
  ASSERT_EQ(held->Write(SavesFolder(), "game\n"), std::nullopt);
  const std::string path = held->path();
  SaveFault fault;
  EXPECT_FALSE(GameFile::Take(path, &fault));  // a lock of another description: as another program
  EXPECT_EQ(fault.error, EWOULDBLOCK);
  EXPECT_EQ(fault.where, LockPathOf(path));
  std::vector<StoredGame> games = ListStoredGames(SavesFolder()).games;
  ASSERT_EQ(games.size(), 1u);
  EXPECT_TRUE(games[0].inUse);
  EXPECT_EQ(RemoveStoredGame(path).value_or(SaveFault{}).error, EWOULDBLOCK);
  held.reset();
  EXPECT_TRUE(GameFile::Take(path, &fault)) << fault.Text();
  EXPECT_FALSE(ListStoredGames(SavesFolder()).games[0].inUse);
}

TEST_F(RealSaves, ALeftoverTemporaryFileGoesOnlyWhenNobodyHoldsIt) {
  ASSERT_EQ(TheFiles().MakeFolders(home.saves()), 0);
  const std::string left = home.saves() + "/.0123456789ab.tmp", busy = home.saves() + "/.ba9876543210.tmp";
  std::ofstream(left) << "cut";
  std::ofstream(busy) << "being written";
  int fd = open(busy.c_str(), O_RDONLY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  EXPECT_TRUE(ListStoredGames(home.saves()).games.empty());  // neither is a game
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(fs::exists(busy));
  close(fd);
  ListStoredGames(home.saves());
  EXPECT_FALSE(fs::exists(busy));
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Looking makes no lock file (a game copied in has none); a lock file whose
// game is gone goes once nobody holds it (a first save killed before its
// rename leaves one).
TEST_F(RealSaves, TheListingMakesNoFileAndRemovesLocksWhoseGameIsGone) {
  GameFile kept;
  ASSERT_EQ(kept.Write(SavesFolder(), "game\n"), std::nullopt);
  const std::string f = home.saves() + "/", keptName = fs::path(kept.path()).filename().string();
  std::ofstream(f + "copied.save") << "game\n";
  std::ofstream(f + ".gone.lock");
  std::ofstream(f + ".held.lock");
  const int fd = open((f + ".held.lock").c_str(), O_RDONLY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);  // a first save at work
  const StoredGames listing = ListStoredGames(home.saves());
  close(fd);
  EXPECT_EQ(listing.fault, std::nullopt);
  ASSERT_EQ(listing.games.size(), 2u);
  EXPECT_EQ(NamesIn(home.saves()), (std::set<std::string>{"copied.save", keptName,
                                                          fs::path(LockPathOf(kept.path())).filename(),
                                                          ".held.lock"}));
}

// In a folder its player cannot write, a game whose lock file is missing
// (copied in) is listed, and refused on its lock file, not on itself.
TEST(ReadOnlySaves, AGameIsListedAndRefusedOnItsLockFile) {
  SharedDir place("saves");
  if (!place.ok()) GTEST_SKIP() << place.why();
  const std::string saves = place / "saves", game = saves + "/x.save";
  fs::create_directory(saves);
  std::ofstream(game) << "game\n";
  fs::permissions(saves, fs::perms(0555));
  const int result = RunAsNobody(place, [&] {
    const StoredGames listing = ListStoredGames(saves);
    SaveFault fault;
    const bool taken = GameFile::Take(game, &fault).has_value();
    const bool listed = !listing.fault && listing.games.size() == 1 && listing.games[0].file.error == 0;
    return listed && !taken && fault.where == LockPathOf(game) && fault.error == EACCES ? 0 : 1;
  });
  fs::permissions(saves, fs::perms(0755));
  EXPECT_EQ(result, 0) << kNotReached << ": the child did not reach the folder";
  EXPECT_EQ(NamesIn(saves), std::set<std::string>{"x.save"});
}

// A saves folder that is a link to a folder serves for saving and loading
// alike.
TEST_F(RealSaves, ALinkedSavesFolderServesForSavingAndLoading) {
  const std::string elsewhere = (home.path() / "elsewhere").string();
  fs::create_directories(elsewhere);
  fs::create_directories(home.data() + "/zorp");
  fs::create_directory_symlink(elsewhere, home.saves());
  GameFile file;
  ASSERT_EQ(file.Write(SavesFolder(), "game\n"), std::nullopt);
  EXPECT_TRUE(fs::exists(elsewhere + "/" + fs::path(file.path()).filename().string()));
  const StoredGames listing = ListStoredGames(SavesFolder());
  ASSERT_EQ(listing.games.size(), 1u);
  EXPECT_EQ(Text(listing.games[0].file.bytes), "game\n");
}

// Read without following a link and without waiting, at most the bound.
TEST_F(RealSaves, WhatIsNoSmallRegularFileIsDamagedNeverWaitedOn) {
  ASSERT_EQ(TheFiles().MakeFolders(home.saves()), 0);
  const std::string f = home.saves() + "/";
  ASSERT_EQ(mkfifo((f + "fifo.save").c_str(), 0600), 0);
  fs::create_symlink("/etc/passwd", f + "link.save");
  std::ofstream(f + "huge.save") << std::string(kSaveBound + 1, 'x');
  std::ofstream(f + "bound.save") << std::string(kSaveBound, 'x');
  struct Case {
    const char* name;
    Errno error;
  };
  const Case kCases[] = {
      {"fifo.save", EINVAL}, {"link.save", ELOOP}, {"huge.save", EFBIG}, {"bound.save", 0}};
  std::vector<StoredGame> games = ListStoredGames(home.saves()).games;
  ASSERT_EQ(games.size(), std::size(kCases));
  for (const Case& c : kCases) {
    auto it =
        std::find_if(games.begin(), games.end(), [&](const StoredGame& g) { return g.path == f + c.name; });
    ASSERT_NE(it, games.end()) << c.name;
    EXPECT_EQ(it->file.error, c.error) << c.name;
  }
}

TEST_F(RealSaves, AFolderThroughARegularFileIsRefusedWithTheReason) {
  std::ofstream(home.data()) << "a file where a folder should be";
  std::optional<SaveFault> fault = GameFile().Write(SavesFolder(), "game\n");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->error, ENOTDIR);
  EXPECT_NE(fault->where.find(home.data()), std::string::npos);
}

TEST_F(RealSaves, ADataHomeThatIsNotAbsoluteIsIgnored) {
  setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(DataFolder(), home.path().string() + "/.local/share/zorp");
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(DataFolder(), home.path().string() + "/.local/share/zorp");
  unsetenv("HOME");
  EXPECT_EQ(DataFolder(), "");
}

}  // namespace
}  // namespace zorp::test
