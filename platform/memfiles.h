// A file system held in memory, for tests: the current directory as a map of
// regular files and a set of directories, with a capacity shared by all
// files (a disk that runs full) and a largest size for one file (a
// file-size limit). A write that does not fit keeps what fits and fails, as
// on a real disk, so the rules above the interface can be tried on it.
// Paths with a '/' stand for files outside the directory: they can be read
// (the program's own image, say) but are never listed there. The folder
// operations take them as whole paths: a folder is an entry of
// `directories`, its files the paths below it; locks are names in a set.
//
// A power cut can be asked about: a file's bytes survive one only once a
// Finish flushed them, and a name made, renamed or removed in a folder only
// once the folder was synced (as on a real disk, where either may be lost).
#pragma once

#include <cerrno>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/filesystem.h"

namespace zorp {

class MemoryFiles : public FileSystem {
 public:
  std::map<std::string, FileBytes> files;
  std::set<std::string> directories;
  std::set<std::string> others;  // links, FIFOs, devices: listed, never read
  size_t capacity = SIZE_MAX;   // bytes of all files together
  size_t fileLimit = SIZE_MAX;  // bytes of any one file
  bool finishFails = false;     // every Finish reports lost bytes
  std::string ownImage = "/self/zorp";
  std::vector<std::string> renamedTo;  // the targets of the renames, in order
  std::map<std::string, int64_t> modified;  // of every file written or renamed, a tick that only grows
  std::set<std::string> locked;             // held by this program or, put in by a test, another
  Errno folderError = 0;                    // what MakeFolders reports, when set
  Errno renameError = 0;                    // what RenamePath reports, when set
  Errno syncError = 0;                      // what SyncFolder reports, when set

  size_t Used() const;

  std::vector<std::string> List() override;
  EntryKind Kind(const std::string& name) override;
  std::optional<FileBytes> Read(const std::string& path, size_t size, FileEnd end) override;
  std::unique_ptr<NewFile> CreateFresh(const std::string& stem) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool Remove(const std::string& name) override;
  std::string OwnImage() override { return ownImage; }

  Errno MakeFolders(const std::string& path) override;
  std::vector<FolderEntry> ListFolder(const std::string& folder, Errno* error) override;
  SmallFile ReadSmall(const std::string& path, size_t bound) override;
  std::unique_ptr<NewFile> CreateIn(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix, Errno* error) override;
  Errno RenamePath(const std::string& from, const std::string& to) override {
    return renameError ? renameError : Rename(from, to) ? 0 : ENOENT;
  }
  Errno RemovePath(const std::string& path) override { return Remove(path) ? 0 : ENOENT; }
  Errno SyncFolder(const std::string& folder) override;
  std::unique_ptr<FileLock> TryLock(const std::string& path, Errno* error) override;
  bool HeldElsewhere(const std::string& path) override { return locked.count(path) != 0; }
  bool RemoveIfUnlocked(const std::string& path) override;
  void Touch(const std::string& path) { modified[path] = ++tick_; }
  // The files below `folder` as a power cut now would leave them.
  std::map<std::string, FileBytes> AfterPowerCut(const std::string& folder) const;
  void Flushed(const std::string& path) { flushed_[path] = files[path]; }

 private:
  std::map<std::string, FileBytes> flushed_;  // by name: the bytes a Finish made durable
  std::map<std::string, FileBytes> onDisk_;   // the synced folders' names, with their durable bytes
  int fresh_ = 0;
  int64_t tick_ = 0;
};

}  // namespace zorp
