// The saves folder's files: listing, the whole-file write and the locks.
#include "saves/folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/datahome.h"

namespace zorp {

namespace {

constexpr const char* kSaveSuffix = ".save";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kLockSuffix = ".lock";

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool IsTemporary(const std::string& name) { return name.starts_with('.') && name.ends_with(kTempSuffix); }

// In use when its lock cannot be had now; a lock taken to find out is let go.
bool HeldElsewhere(const std::string& path) {
  Errno error = 0;
  std::unique_ptr<FileLock> lock = TheFiles().TryLock(LockPathOf(path), &error);
  return !lock && error == EWOULDBLOCK;
}

}  // namespace

std::string SavesFolder() {
  std::string data = DataFolder();
  return data.empty() ? "" : data + "/saves";
}

std::string SaveFault::Reason() const { return std::strerror(error); }
std::string SaveFault::Text() const { return where + ": " + Reason(); }

std::string LockPathOf(const std::string& path) {
  std::string name = NameOf(path);
  if (name.ends_with(kSaveSuffix)) name.resize(name.size() - std::strlen(kSaveSuffix));
  return FolderOf(path) + "/." + name + kLockSuffix;
}

std::vector<StoredGame> ListStoredGames(const std::string& folder) {
  std::vector<StoredGame> games;
  Errno error = 0;
  FileSystem& files = TheFiles();
  for (const FolderEntry& entry : files.ListFolder(folder, &error)) {
    const std::string path = folder + "/" + entry.name;
    if (entry.kind == EntryKind::kFile && IsTemporary(entry.name)) files.RemoveIfUnlocked(path);
    if (!entry.name.ends_with(kSaveSuffix) || entry.kind == EntryKind::kDirectory) continue;
    games.push_back({path, entry.modified, HeldElsewhere(path), files.ReadSmall(path, kSaveBound)});
  }
  std::sort(games.begin(), games.end(), [](const StoredGame& a, const StoredGame& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
  });
  return games;
}

std::optional<GameFile> GameFile::Take(const std::string& path, Errno* error) {
  GameFile file;
  file.lock_ = TheFiles().TryLock(LockPathOf(path), error);
  if (!file.lock_) return std::nullopt;
  file.path_ = path;
  return file;
}

// A fresh lock file names the game: its random part, made exclusively,
// is the game's name, and the lock is held from then on.
std::optional<SaveFault> GameFile::Name(const std::string& folder) {
  FileSystem& files = TheFiles();
  for (int attempt = 0; attempt < 100; ++attempt) {
    Errno error = 0;
    std::unique_ptr<NewFile> made = files.CreateIn(folder, ".", kLockSuffix, &error);
    if (!made) return SaveFault{folder, error};
    std::string lockPath = made->name();
    made.reset();  // its own lock goes; the game's lock is taken on it next
    std::string name = NameOf(lockPath).substr(1);
    std::string path = folder + "/" + name.substr(0, name.size() - std::strlen(kLockSuffix)) + kSaveSuffix;
    lock_ = files.TryLock(lockPath, &error);
    if (!lock_) return SaveFault{lockPath, error};
    if (files.ReadSmall(path, 0).error == ENOENT) {
      path_ = path;
      return std::nullopt;
    }
    lock_.reset();  // a game of that name exists already (its lock file was lost): another name
  }
  return SaveFault{folder, EEXIST};
}

std::optional<SaveFault> GameFile::Write(const std::string& folder, const std::string& text) {
  FileSystem& files = TheFiles();
  const std::string where = path_.empty() ? folder : FolderOf(path_);
  if (where.empty()) return SaveFault{"the saves folder", ENOENT};
  if (Errno error = files.MakeFolders(where)) return SaveFault{where, error};
  if (path_.empty())
    if (std::optional<SaveFault> fault = Name(where)) return fault;
  Errno error = 0;
  std::unique_ptr<NewFile> temp = files.CreateIn(where, ".", kTempSuffix, &error);
  if (!temp) return SaveFault{where, error};
  const std::string tempPath = temp->name();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (!temp->Write(bytes, text.size()) || !temp->Finish()) {
    SaveFault fault{tempPath, temp->error() ? temp->error() : EIO};
    temp.reset();
    files.RemovePath(tempPath);
    return fault;
  }
  if (Errno renamed = files.RenamePath(tempPath, path_)) {
    temp.reset();
    files.RemovePath(tempPath);
    return SaveFault{path_, renamed};
  }
  if (Errno synced = files.SyncFolder(where)) return SaveFault{where, synced};
  return std::nullopt;
}

void GameFile::Remove() {
  if (path_.empty()) return;
  TheFiles().RemovePath(path_);
  TheFiles().RemovePath(LockPathOf(path_));
  lock_.reset();
  path_.clear();
}

Errno RemoveStoredGame(const std::string& path) {
  Errno error = 0;
  std::optional<GameFile> file = GameFile::Take(path, &error);
  if (!file) return error;
  file->Remove();
  return 0;
}

}  // namespace zorp
