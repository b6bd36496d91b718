// The file system as the game uses it: the names in its current directory,
// regular files read without ever waiting, new files made under fresh names,
// renames and removals. Every system call on files sits in the real
// implementation (filesystem.cpp); tests can install an in-memory one
// (memfiles.h) to try a full disk or a file-size limit without a real one.
//
// Folders given by an absolute path (the saves) have operations of their
// own: each reports the system's reason (an errno value) when it fails, so
// that the player can be told where and why.
//
// The rules built on these few operations (one name for all cases, a file
// that appears only when complete) live in files.cpp, above the interface,
// so that they are the same whichever file system is installed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorp {

using FileBytes = std::vector<uint8_t>;

// Which end of a file a read takes its bytes from.
enum class FileEnd { kHead, kTail };

// What a directory entry is in itself (a link is not followed).
enum class EntryKind { kNone, kFile, kDirectory, kLink, kOther };

// A file being written, opened by FileSystem::CreateFresh. Dropping it
// without Finish closes it; the file and what was written stay.
class NewFile {
 public:
  virtual ~NewFile() = default;
  virtual const std::string& name() const = 0;
  // All `size` bytes after what is already written, or false (a full disk,
  // a file-size limit): then part of them may be in the file.
  virtual bool Write(const uint8_t* data, size_t size) = 0;
  // Makes the bytes durable; false when any may be lost. The file is
  // closed (and its lock let go) when the object goes.
  virtual bool Finish() = 0;
  // The system's reason for the last failed Write or Finish (an errno value).
  virtual int error() const { return 0; }
};

// A lock held on a file (flock) for as long as the object lives.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// One entry of a folder, a link not followed; `modified` in nanoseconds.
struct FolderEntry {
  std::string name;
  EntryKind kind = EntryKind::kNone;
  int64_t modified = 0;
};

// A small file read whole, or why not: `error` is an errno value (ELOOP for
// a link, EINVAL for no regular file, EFBIG for more than the bound).
struct SmallFile {
  FileBytes bytes;
  int error = 0;
};

// An errno value, 0 for success.
using Errno = int;

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The names in the current directory, in no particular order.
  virtual std::vector<std::string> List() = 0;
  virtual EntryKind Kind(const std::string& name) = 0;
  // Up to `size` bytes from the head or the tail of the regular file at
  // `path` (fewer when it is shorter); nullopt when there is no regular
  // file there or it cannot be read. Never waits: a FIFO or a device is
  // refused, not opened for reading.
  virtual std::optional<FileBytes> Read(const std::string& path, size_t size, FileEnd end) = 0;
  // A new empty file in the current directory whose name begins with
  // `stem`, under a name no entry had; null when none can be made.
  virtual std::unique_ptr<NewFile> CreateFresh(const std::string& stem) = 0;
  // Puts the file `from` in the place of `to`, in one step: `to` names
  // either the old entry or the new file, never a mix. A link at `to` is
  // replaced itself; what it points to is never touched.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& name) = 0;
  // A path under which the running program's own image can be read.
  virtual std::string OwnImage() = 0;

  // Relative names above (List, Kind, Read, ...) are taken in this folder
  // from now on; "" is the current directory.
  void SetWorkingFolder(const std::string& folder) { folder_ = folder; }
  const std::string& workingFolder() const { return folder_; }

  // The folder at `path` and those above it, each made 0700 when missing;
  // 0 when it stands as a folder (or a link to one, as a folder on the way
  // may be), else the reason.
  virtual Errno MakeFolders(const std::string& path) = 0;
  virtual std::vector<FolderEntry> ListFolder(const std::string& folder, Errno* error) = 0;
  // At most `bound` bytes: a longer file is refused whole (EFBIG). Opens
  // without following a link and without waiting (a FIFO is refused).
  virtual SmallFile ReadSmall(const std::string& path, size_t bound) = 0;
  // A new file 0600 in `folder` named prefix + a random part + suffix,
  // made exclusively; its name() is the whole path. While it is open it
  // holds a lock on itself, so another program can tell it is being written.
  virtual std::unique_ptr<NewFile> CreateIn(const std::string& folder, const std::string& prefix,
                                            const std::string& suffix, Errno* error) = 0;
  virtual Errno RenamePath(const std::string& from, const std::string& to) = 0;
  virtual Errno RemovePath(const std::string& path) = 0;
  // Makes the folder's entries (a rename into it) durable.
  virtual Errno SyncFolder(const std::string& folder) = 0;
  // An exclusive lock on the file at `path` (made 0600 when missing),
  // taken without waiting: null with EWOULDBLOCK when another holds it.
  // The lock is on the file the path names once it is held (not on one
  // that a remover took away meanwhile).
  virtual std::unique_ptr<FileLock> TryLock(const std::string& path, Errno* error) = 0;
  // Whether another holds a lock on the file at `path`; makes no file.
  virtual bool HeldElsewhere(const std::string& path) = 0;
  // Removes the file at `path` only when no one holds a lock on it (a
  // temporary file left by a program that ended); true when removed.
  virtual bool RemoveIfUnlocked(const std::string& path) = 0;

 protected:
  // A relative name in the working folder.
  std::string At(const std::string& name) const {
    return folder_.empty() || name.starts_with('/') ? name : folder_ + "/" + name;
  }

 private:
  std::string folder_;
};

// A file system that passes every call to another: a wrapper overrides
// only the calls it watches or changes.
class FileSystemOver : public FileSystem {
 public:
  explicit FileSystemOver(FileSystem& inner) : inner_(inner) {}
  std::vector<std::string> List() override { return inner_.List(); }
  EntryKind Kind(const std::string& name) override { return inner_.Kind(name); }
  std::optional<FileBytes> Read(const std::string& path, size_t size, FileEnd end) override {
    return inner_.Read(path, size, end);
  }
  std::unique_ptr<NewFile> CreateFresh(const std::string& stem) override { return inner_.CreateFresh(stem); }
  bool Rename(const std::string& from, const std::string& to) override { return inner_.Rename(from, to); }
  bool Remove(const std::string& name) override { return inner_.Remove(name); }
  std::string OwnImage() override { return inner_.OwnImage(); }
  Errno MakeFolders(const std::string& path) override { return inner_.MakeFolders(path); }
  std::vector<FolderEntry> ListFolder(const std::string& folder, Errno* error) override {
    return inner_.ListFolder(folder, error);
  }
  SmallFile ReadSmall(const std::string& path, size_t bound) override { return inner_.ReadSmall(path, bound); }
  std::unique_ptr<NewFile> CreateIn(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix, Errno* error) override {
    return inner_.CreateIn(folder, prefix, suffix, error);
  }
  Errno RenamePath(const std::string& from, const std::string& to) override { return inner_.RenamePath(from, to); }
  Errno RemovePath(const std::string& path) override { return inner_.RemovePath(path); }
  Errno SyncFolder(const std::string& folder) override { return inner_.SyncFolder(folder); }
  std::unique_ptr<FileLock> TryLock(const std::string& path, Errno* error) override {
    return inner_.TryLock(path, error);
  }
  bool HeldElsewhere(const std::string& path) override { return inner_.HeldElsewhere(path); }
  bool RemoveIfUnlocked(const std::string& path) override { return inner_.RemoveIfUnlocked(path); }

 protected:
  FileSystem& inner() { return inner_; }

 private:
  FileSystem& inner_;
};

// The file system in use: the real one unless another is installed.
FileSystem& TheFiles();
// Installs `files` (owned by the caller) or, with nullptr, the real one.
void InstallFileSystem(FileSystem* files);

}  // namespace zorp
