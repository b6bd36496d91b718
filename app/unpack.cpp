// The screen files at start-up: each of the four that the current directory
// lacks as a whole file (missing, cut short, of another kind, unreadable) is
// written out of the block the program carries (selfimage.h); files that
// check are never rewritten, so edited pictures stay, except that the
// installed game also replaces one that an earlier version wrote and nobody
// changed since (ScreenFileRule). Then the six help
// images are read from HELP.SCR into memory for the rest of the run, or
// from the built-in copy when HELP.SCR cannot give them.
//
// Nothing here can stop the game: a directory that refuses writes, a full
// disk, a file-size limit or a directory under one of the names each only
// skip their step, and a screen that is not written is drawn from the
// built-in copy. A file appears only when complete (WriteWholeFile), so no
// later run finds a cut one, and only the four names in the current
// directory are ever written, never through a symbolic link (a file is
// put in place by a rename, which replaces an entry, never what it names).
#include "app/unpack.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/actions.h"
#include "app/selfimage.h"
#include "console/screen.h"
#include "input/keyboard.h"
#include "platform/datahome.h"
#include "platform/files.h"
#include "platform/filesystem.h"
#include "platform/screenfiles.h"
#include "terminal/signals.h"

namespace zorp {

namespace {

// A name is written only where nothing stands or a plain file that does
// not check: a directory, a link, a FIFO or a device that someone put under
// the name is left as it is (the screen then comes from the built-in copy).
bool MayWrite(const std::string& name) {
  EntryKind kind = TheFiles().Kind(name);
  return kind == EntryKind::kNone || kind == EntryKind::kFile;
}

// The file system while the screen files are written: each temporary file
// is noted from the moment it is made until it is renamed or removed, so a
// signal that ends the game in between removes it (terminal/signals.h).
class NotingFiles : public FileSystemOver {
 public:
  using FileSystemOver::FileSystemOver;
  std::unique_ptr<NewFile> CreateFresh(const std::string& stem) override {
    SignalsHeld held;  // no handler between the file's making and its noting
    std::unique_ptr<NewFile> file = inner().CreateFresh(stem);
    if (file) NoteHalfWritten(file->name());
    return file;
  }
  bool Rename(const std::string& from, const std::string& to) override {
    const bool done = inner().Rename(from, to);
    ForgetHalfWritten();
    return done;
  }
  bool Remove(const std::string& name) override {
    const bool done = inner().Remove(name);
    ForgetHalfWritten();
    return done;
  }
};

// Installs a NotingFiles over the file system in use, for its own life.
class NotingWhileUnpacking {
 public:
  NotingWhileUnpacking() : inner_(TheFiles()), noting_(inner_) { InstallFileSystem(&noting_); }
  ~NotingWhileUnpacking() {
    ForgetHalfWritten();
    InstallFileSystem(&inner_);
  }
  NotingWhileUnpacking(const NotingWhileUnpacking&) = delete;
  NotingWhileUnpacking& operator=(const NotingWhileUnpacking&) = delete;

 private:
  FileSystem& inner_;
  NotingFiles noting_;
};

// The rule in force for UnpackScreenFiles.
ScreenFileRule gRule = ScreenFileRule::kKeepWholeFiles;

// Missing or not whole; or, by the installed rule, an earlier version's
// file as it wrote it (one byte more is read, so a longer file is a
// player's). This version's own file is left alone.
bool ToWrite(const ScreenFile& file, ScreenFileRule rule) {
  auto bytes = TheFiles().Read(ResolveNoCase(file.name), file.size + 1, FileEnd::kHead);
  if (!bytes || !ScreenFileChecks(file, *bytes)) return true;
  if (rule == ScreenFileRule::kKeepWholeFiles) return false;
  return WrittenByTheGame(file, *bytes) && !std::ranges::equal(*bytes, BuiltInCopy(file));
}

// The block is read only when some file is to be written.
void WriteMissingFiles(const std::string& imagePath, ScreenFileRule rule) {
  NotingWhileUnpacking noting;
  std::vector<const ScreenFile*> missing;
  for (const ScreenFile& file : kScreenFiles)
    if (ToWrite(file, rule)) missing.push_back(&file);
  if (missing.empty()) return;
  FileBytes block = ChooseScreenBlock(imagePath);
  for (const ScreenFile* file : missing) {
    std::string name = ResolveNoCase(file->name);
    if (MayWrite(name)) WriteWholeFile(name, PartOf(*file, block));
  }
}

// Image n is bytes 1008n to 1008n + 1007 of HELP.SCR.
void ReadHelpImages() {
  std::optional<FileBytes> file = ReadCheckedScreenFile(kHelpFile);
  std::span<const uint8_t> bytes = file ? std::span<const uint8_t>(*file) : BuiltInCopy(kHelpFile);
  for (size_t n = 0; n < HelpImages.size(); ++n) {
    auto from = bytes.begin() + static_cast<std::ptrdiff_t>(n * kHelpImageBytes);
    HelpImages[n].assign(from, from + kHelpImageBytes);
  }
}

}  // namespace

int FileMissing(const std::string& name) { return FindNoCase(name).empty() ? 1 : 0; }

void UnpackScreenFilesFrom(const std::string& imagePath, ScreenFileRule rule) {
  Print("Unpacking and loading user interface, please wait . . .", true);
  PresentScreen();
  WriteMissingFiles(imagePath, rule);
  ReadHelpImages();
}

void UnpackScreenFiles() { UnpackScreenFilesFrom(TheFiles().OwnImage(), gRule); }

// With no data folder known, or one that cannot be made, nothing is
// written at all: every name below /dev/null (no folder) is refused, and
// the screens come from the built-in copy.
void KeepScreenFilesInDataFolder() {
  const std::string folder = DataFolder();
  const bool usable = !folder.empty() && TheFiles().MakeFolders(folder) == 0;
  TheFiles().SetWorkingFolder(usable ? folder : "/dev/null");
  gRule = ScreenFileRule::kReplaceEarlierVersions;
}

}  // namespace zorp
