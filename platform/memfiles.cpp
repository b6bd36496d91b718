// The in-memory file system: every operation on the maps, with the two
// limits applied to writes.
#include "platform/memfiles.h"

#include <algorithm>
#include <cstdio>

namespace zorp {

namespace {

// The handle keeps only the name; the bytes live in fs_.files, so they stay when it is dropped
// without Finish. Write looks the name up on each call.
class MemoryNewFile : public NewFile {
 public:
  // `locks`: the file holds a lock on itself while open, as the real one does.
  MemoryNewFile(MemoryFiles& fs, std::string name, bool locks)
      : fs_(fs), name_(std::move(name)), locks_(locks) {
    if (locks_) fs_.locked.insert(name_);
  }
  ~MemoryNewFile() override {
    if (locks_) fs_.locked.erase(name_);
  }
  const std::string& name() const override { return name_; }
  bool Write(const uint8_t* data, size_t size) override;
  bool Finish() override {
    // A failed Finish leaves the file's flushed bytes as they were, so SyncFolder will not take
    // the new ones as durable.
    if (fs_.finishFails) error_ = EIO;
    else fs_.Flushed(name_);
    return !fs_.finishFails;
  }
  int error() const override { return error_; }

 private:
  MemoryFiles& fs_;
  std::string name_;
  bool locks_;
  int error_ = 0;
};

// What fits under both limits goes in; the rest is refused, with the
// reason of the limit that was met.
bool MemoryNewFile::Write(const uint8_t* data, size_t size) {
  FileBytes& file = fs_.files[name_];
  fs_.Touch(name_);
  size_t used = fs_.Used();
  // The sizes are unsigned, so the min keeps the room at 0 when a limit is set below what is
  // already used. With capacity 100 and 90 used, a file limit of 50 and 30 bytes in the file, a
  // write of 25 finds room for 10 and 20: 10 bytes go in, the error is ENOSPC and the result is
  // false. Equal room also reports ENOSPC.
  size_t disk = fs_.capacity - std::min(fs_.capacity, used);
  size_t limit = fs_.fileLimit - std::min(fs_.fileLimit, file.size());
  size_t put = std::min({size, disk, limit});
  file.insert(file.end(), data, data + put);
  if (put < size) error_ = limit < disk ? EFBIG : ENOSPC;
  return put == size;
}

class MemoryLock : public FileLock {
 public:
  // Takes the lock without looking for a holder; TryLock has checked that before it makes one.
  MemoryLock(MemoryFiles& fs, std::string path) : fs_(fs), path_(std::move(path)) {
    fs_.locked.insert(path_);
  }
  ~MemoryLock() override { fs_.locked.erase(path_); }

 private:
  MemoryFiles& fs_;
  std::string path_;
};

// True only for a direct entry of the folder: /a/b is below /a, but /a/b/c, /ab and /a/ are not.
bool Below(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() + 1 && path.starts_with(folder + "/") &&
         path.find('/', folder.size() + 1) == std::string::npos;
}

}  // namespace

size_t MemoryFiles::Used() const {
  size_t used = 0;
  for (const auto& [name, bytes] : files) used += bytes.size();
  return used;
}

std::vector<std::string> MemoryFiles::List() {
  std::vector<std::string> names(directories.begin(), directories.end());
  names.insert(names.end(), others.begin(), others.end());
  // Files made by absolute path share this map; the slash in their names keeps them out of the
  // working directory's list.
  for (const auto& [name, bytes] : files)
    if (name.find('/') == std::string::npos) names.push_back(name);
  std::sort(names.rbegin(), names.rend());  // the reverse of sorted order, so nothing relies on it
  return names;
}

EntryKind MemoryFiles::Kind(const std::string& name) {
  if (files.count(name)) return EntryKind::kFile;
  if (directories.count(name)) return EntryKind::kDirectory;
  return others.count(name) ? EntryKind::kOther : EntryKind::kNone;
}

std::optional<FileBytes> MemoryFiles::Read(const std::string& path, size_t size, FileEnd end) {
  auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  const FileBytes& all = it->second;
  // Clamping first keeps the tail start inside the file: 4 bytes from the tail of 10 start at
  // index 6, and a request for 20 takes all 10.
  size_t take = std::min(size, all.size());
  auto from = end == FileEnd::kHead ? all.begin() : all.end() - static_cast<std::ptrdiff_t>(take);
  return FileBytes(from, from + static_cast<std::ptrdiff_t>(take));
}

std::unique_ptr<NewFile> MemoryFiles::CreateFresh(const std::string& stem) {
  std::string name;
  do name = stem + std::to_string(fresh_++);
  while (Kind(name) != EntryKind::kNone);
  // Indexing makes the empty entry at once, so the name is taken before anything is written.
  files[name];
  return std::make_unique<MemoryNewFile>(*this, name, false);
}

bool MemoryFiles::Rename(const std::string& from, const std::string& to) {
  auto it = files.find(from);
  // Both refusals come before any change, so a failed rename leaves everything as it was.
  if (it == files.end() || directories.count(to)) return false;
  others.erase(to);
  FileBytes bytes = std::move(it->second);
  files.erase(it);
  files[to] = std::move(bytes);
  modified[to] = modified[from];
  modified.erase(from);
  renamedTo.push_back(to);
  // The old flushed bytes of `to` must go even when the new file was never flushed; otherwise
  // SyncFolder would store the replaced file's contents under the new file's name.
  auto flushed = flushed_.extract(from);  // the bytes go with the file, not the name
  flushed_.erase(to);
  if (flushed) flushed_[to] = std::move(flushed.mapped());
  return true;
}

// onDisk_ is left alone, so a removed file still comes back after a power cut until SyncFolder
// runs. Directories and other entries are not removed, and give false.
bool MemoryFiles::Remove(const std::string& name) {
  modified.erase(name);
  flushed_.erase(name);
  return files.erase(name) == 1;
}

// Every folder on the way is made, as the real one does.
Errno MemoryFiles::MakeFolders(const std::string& path) {
  if (folderError) return folderError;
  if (path.empty() || path[0] != '/') return EINVAL;
  // The search starts after the root slash: /a/b makes /a, then finds no further slash, makes the
  // whole path and returns. Folders that exist already are fine. When a part turns out to be a
  // file, those made before it stay.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    std::string part = path.substr(0, end);
    if (files.count(part) || others.count(part)) return ENOTDIR;
    directories.insert(part);
    if (end == std::string::npos) return 0;
  }
}

std::vector<FolderEntry> MemoryFiles::ListFolder(const std::string& folder, Errno* error) {
  std::vector<FolderEntry> entries;
  *error = directories.count(folder) ? 0 : ENOENT;
  for (const auto& [path, bytes] : files)
    if (Below(path, folder))
      entries.push_back({path.substr(folder.size() + 1), EntryKind::kFile, modified[path]});
  for (const std::string& path : directories)
    if (Below(path, folder)) entries.push_back({path.substr(folder.size() + 1), EntryKind::kDirectory, 0});
  for (const std::string& path : others)
    if (Below(path, folder)) entries.push_back({path.substr(folder.size() + 1), EntryKind::kOther, 0});
  std::reverse(entries.begin(), entries.end());  // nothing may rely on the order
  return entries;
}

// The folder's names as they stand now, each with what of its bytes was
// flushed (a file never flushed is empty after a power cut).
Errno MemoryFiles::SyncFolder(const std::string& folder) {
  if (syncError) return syncError;
  if (!directories.count(folder)) return ENOENT;
  // Dropping the folder's old entries first is what makes removals and renames durable; entries of
  // other folders keep their last synced state.
  std::erase_if(onDisk_, [&](const auto& entry) { return Below(entry.first, folder); });
  for (const auto& [path, bytes] : files)
    if (Below(path, folder)) {
      auto flushed = flushed_.find(path);
      onDisk_[path] = flushed == flushed_.end() ? FileBytes{} : flushed->second;
    }
  return 0;
}

// Answers from onDisk_, not from `files`, so a write or rename since the last SyncFolder does not
// show.
std::map<std::string, FileBytes> MemoryFiles::AfterPowerCut(const std::string& folder) const {
  std::map<std::string, FileBytes> left;
  for (const auto& [path, bytes] : onDisk_)
    if (Below(path, folder)) left[path] = bytes;
  return left;
}

// A file of exactly `bound` bytes is accepted. On an error the bytes stay empty, so the caller
// must look at `error` to tell a failure from an empty file.
SmallFile MemoryFiles::ReadSmall(const std::string& path, size_t bound) {
  SmallFile file;
  auto it = files.find(path);
  if (it == files.end()) file.error = others.count(path) || directories.count(path) ? EINVAL : ENOENT;
  else if (it->second.size() > bound) file.error = EFBIG;
  else file.bytes = it->second;
  return file;
}

// The random part of a real name is a counter here, in hex as there.
std::unique_ptr<NewFile> MemoryFiles::CreateIn(const std::string& folder, const std::string& prefix,
                                               const std::string& suffix, Errno* error) {
  *error = directories.count(folder) ? 0 : ENOENT;
  if (*error) return nullptr;
  std::string path;
  do {
    char part[16];
    // Twelve digits and the terminator fit in the 16 bytes; a counter of 26 gives 00000000001a.
    // CreateFresh draws on the same counter.
    std::snprintf(part, sizeof part, "%012x", fresh_++);
    path = folder + "/" + prefix + part + suffix;
  } while (files.count(path) || others.count(path) || directories.count(path));
  files[path];
  Touch(path);
  return std::make_unique<MemoryNewFile>(*this, path, true);
}

std::unique_ptr<FileLock> MemoryFiles::TryLock(const std::string& path, Errno* error) {
  // A file still open from CreateIn counts as held too, since its handle puts its path in the same
  // set.
  if (locked.count(path)) {
    *error = EWOULDBLOCK;
    return nullptr;
  }
  *error = 0;
  // Makes an empty file when the path is missing and leaves the bytes of an existing one alone.
  files[path];
  return std::make_unique<MemoryLock>(*this, path);
}

// The lock is looked at first, so Remove never runs on a held file; a missing file gives false as
// well.
bool MemoryFiles::RemoveIfUnlocked(const std::string& path) { return !locked.count(path) && Remove(path); }

}  // namespace zorp
