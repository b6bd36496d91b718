// The saves folder's files: listing, the whole-file write and the locks.
#include "saves/folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "platform/datahome.h"

namespace zorp {

namespace {

constexpr const char* kSaveSuffix = ".save";
constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kLockSuffix = ".lock";

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }
std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool IsTemporary(const std::string& name) { return name.starts_with('.') && name.ends_with(kTempSuffix); }

// The game's file name of a lock file's name, "" for any other name.
std::string GameOfLock(const std::string& name) {
  if (!name.starts_with('.') || !name.ends_with(kLockSuffix) || name.size() <= std::strlen(kLockSuffix) + 1)
    return "";
  return name.substr(1, name.size() - 1 - std::strlen(kLockSuffix)) + kSaveSuffix;
}

// Leftovers nobody holds: a temporary file a killed writer left, and a lock
// file whose game is gone (a first save killed before its rename).
void RemoveLeftovers(const std::string& folder, const std::vector<FolderEntry>& entries) {
  std::set<std::string> names;
  for (const FolderEntry& entry : entries) names.insert(entry.name);
  for (const FolderEntry& entry : entries) {
    if (entry.kind != EntryKind::kFile) continue;
    const std::string game = GameOfLock(entry.name);
    if (IsTemporary(entry.name) || (!game.empty() && !names.count(game)))
      TheFiles().RemoveIfUnlocked(folder + "/" + entry.name);
  }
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

StoredGames ListStoredGames(const std::string& folder) {
  StoredGames listing;
  Errno error = 0;
  FileSystem& files = TheFiles();
  const std::vector<FolderEntry> entries = files.ListFolder(folder, &error);
  if (error) listing.fault = SaveFault{folder, error};
  RemoveLeftovers(folder, entries);
  for (const FolderEntry& entry : entries) {
    const std::string path = folder + "/" + entry.name;
    if (!entry.name.ends_with(kSaveSuffix) || entry.kind == EntryKind::kDirectory) continue;
    listing.games.push_back(
        {path, entry.modified, files.HeldElsewhere(LockPathOf(path)), files.ReadSmall(path, kSaveBound)});
  }
  std::sort(listing.games.begin(), listing.games.end(), [](const StoredGame& a, const StoredGame& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
  });
  return listing;
}

std::optional<GameFile> GameFile::Take(const std::string& path, SaveFault* fault) {
  GameFile file;
  *fault = SaveFault{LockPathOf(path), 0};
  file.lock_ = TheFiles().TryLock(fault->where, &fault->error);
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
    if (!lock_ && error == EWOULDBLOCK) continue;  // a listing took it for a leftover: another name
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

// The lock file goes only after the game's file, so that nobody takes a
// game whose lock is gone.
std::optional<SaveFault> GameFile::Remove() {
  if (path_.empty()) return std::nullopt;
  const Errno error = TheFiles().RemovePath(path_);
  if (error && error != ENOENT) return SaveFault{path_, error};
  TheFiles().RemovePath(LockPathOf(path_));
  lock_.reset();
  path_.clear();
  return std::nullopt;
}

std::optional<SaveFault> RemoveStoredGame(const std::string& path) {
  SaveFault fault;
  std::optional<GameFile> file = GameFile::Take(path, &fault);
  if (!file) return fault;
  return file->Remove();
}

}  // namespace zorp
