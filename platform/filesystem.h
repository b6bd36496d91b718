// The file system as the game uses it: the names in its current directory,
// regular files read without ever waiting, new files made under fresh names,
// renames and removals. Every system call on files sits in the real
// implementation (filesystem.cpp); tests can install an in-memory one
// (memfiles.h) to try a full disk or a file-size limit without a real one.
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
  // Makes the bytes durable and closes; false when any may be lost.
  virtual bool Finish() = 0;
};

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
};

// The file system in use: the real one unless another is installed.
FileSystem& TheFiles();
// Installs `files` (owned by the caller) or, with nullptr, the real one.
void InstallFileSystem(FileSystem* files);

}  // namespace zorp
