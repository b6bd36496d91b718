// The saves folder: $XDG_DATA_HOME/zorp/saves (folders 0700, files 0600),
// one file per game whose name ends in ".save".
//
// A file is written whole or not at all: the text goes to a temporary file
// beside it (".<random>.tmp", never a ".save" name), is synced, renamed over
// the game's file, and the folder synced. A temporary file that a writer
// left behind (killed mid-write) is ignored, and removed by the next
// listing once no program holds its lock (a writer locks it while writing).
//
// Each game has a lock file beside it (".<name>.lock"), which a rename over
// the game's file leaves alone: the program playing a game holds its lock,
// so that two programs never write one file and a game open in one is not
// loaded by another. A new game's name is made exclusively, from the
// system's randomness, never from the players' names or the time. Looking
// at a lock makes no file; a lock file whose game is gone and which nobody
// holds (a first save that was killed) is removed by the next listing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/filesystem.h"

namespace zorp {

// The largest save file read: far above any game's text.
constexpr size_t kSaveBound = 64 * 1024;

// Where the saves are: "" when no data folder is known.
std::string SavesFolder();

// A step that failed: the path it was on and the system's reason.
struct SaveFault {
  std::string where;
  Errno error = 0;
  std::string Reason() const;  // the system's words for `error`
  std::string Text() const;    // "<where>: <reason>"
};

// A save file as the folder holds it, the newest first in the listing.
struct StoredGame {
  std::string path;
  int64_t modified = 0;  // nanoseconds since 1970
  bool inUse = false;    // another running program is playing it
  SmallFile file;        // the bytes read, or why they could not be
};

// The folder's games, or why it could not be read (ENOENT: there is none
// yet, so no game is saved).
struct StoredGames {
  std::vector<StoredGame> games;
  std::optional<SaveFault> fault;
};

// Every ".save" entry of the folder, newest first (ties by name); leftover
// temporary files and lock files nobody holds are removed on the way.
StoredGames ListStoredGames(const std::string& folder);

// The file of the game in play, with its lock held for as long as the
// object lives. Empty until the game is first saved or when it is new.
class GameFile {
 public:
  GameFile() = default;
  // Takes the game at `path` for this program: nullopt, with the fault on
  // its lock file (EWOULDBLOCK: another program has it), when it cannot.
  static std::optional<GameFile> Take(const std::string& path, SaveFault* fault);

  bool empty() const { return path_.empty(); }
  const std::string& path() const { return path_; }
  // Writes `text` as the game's file, a new one in `folder` the first
  // time; the fault when it could not (the old file then stays as it was).
  std::optional<SaveFault> Write(const std::string& folder, const std::string& text);
  // The game's file and lock file gone (the game has ended); the fault
  // when the game's file stays.
  std::optional<SaveFault> Remove();

 private:
  std::optional<SaveFault> Name(const std::string& folder);
  std::string path_;
  std::unique_ptr<FileLock> lock_;
};

// Removes the game at `path` unless another program is playing it; the
// fault (on the lock or the game's file) when it was not removed.
std::optional<SaveFault> RemoveStoredGame(const std::string& path);

// The lock file's path of the game at `path`.
std::string LockPathOf(const std::string& path);

}  // namespace zorp
