// The real file system: POSIX calls on the current directory. Nothing here
// can hang the game or reach outside what it is given: reads open without
// waiting and take regular files only, new files are created exclusively
// (never through an existing name or link), and a file-size limit makes a
// write fail instead of ending the program.
#include "platform/filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace zorp {

namespace {

// Reads into `out` from `offset` until it is full or the file ends.
bool ReadFrom(int fd, off_t offset, FileBytes& out) {
  size_t got = 0;
  while (got < out.size()) {
    ssize_t n = pread(fd, out.data() + got, out.size() - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return true;
}

// Over a file-size limit the kernel sends SIGXFSZ, whose default (and the
// terminal's handler) ends the program. Ignored for the length of one
// write, the same limit only makes write() fail with EFBIG.
class XfszIgnored {
 public:
  XfszIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    active_ = sigaction(SIGXFSZ, &ignore, &old_) == 0;
  }
  ~XfszIgnored() {
    if (active_) sigaction(SIGXFSZ, &old_, nullptr);
  }
  XfszIgnored(const XfszIgnored&) = delete;
  XfszIgnored& operator=(const XfszIgnored&) = delete;

 private:
  struct sigaction old_ {};
  bool active_ = false;
};

class RealNewFile : public NewFile {
 public:
  RealNewFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~RealNewFile() override {
    if (fd_ >= 0) close(fd_);
  }
  const std::string& name() const override { return name_; }
  bool Write(const uint8_t* data, size_t size) override;
  bool Finish() override;
  int error() const override { return error_; }

 private:
  int fd_;
  std::string name_;
  int error_ = 0;
};

bool RealNewFile::Write(const uint8_t* data, size_t size) {
  XfszIgnored quiet;
  while (size > 0) {
    ssize_t put = write(fd_, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error_ = put < 0 ? errno : ENOSPC;
      return false;
    }
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

// fsync first: a disk that runs full only when the data goes out (delayed
// allocation, network file systems) reports it here, before the rename.
bool RealNewFile::Finish() {
  bool synced = fsync(fd_) == 0;
  if (!synced) error_ = errno;
  return synced;
}

class RealFileSystem : public FileSystem {
 public:
  std::vector<std::string> List() override;
  EntryKind Kind(const std::string& name) override;
  std::optional<FileBytes> Read(const std::string& path, size_t size, FileEnd end) override;
  std::unique_ptr<NewFile> CreateFresh(const std::string& stem) override;
  bool Rename(const std::string& from, const std::string& to) override {
    return rename(At(from).c_str(), At(to).c_str()) == 0;
  }
  bool Remove(const std::string& name) override { return unlink(At(name).c_str()) == 0; }
  std::string OwnImage() override { return "/proc/self/exe"; }

  Errno MakeFolders(const std::string& path) override;
  std::vector<FolderEntry> ListFolder(const std::string& folder, Errno* error) override;
  SmallFile ReadSmall(const std::string& path, size_t bound) override;
  std::unique_ptr<NewFile> CreateIn(const std::string& folder, const std::string& prefix,
                                    const std::string& suffix, Errno* error) override;
  Errno RenamePath(const std::string& from, const std::string& to) override {
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  Errno RemovePath(const std::string& path) override { return unlink(path.c_str()) == 0 ? 0 : errno; }
  Errno SyncFolder(const std::string& folder) override;
  std::unique_ptr<FileLock> TryLock(const std::string& path, Errno* error) override;
  bool HeldElsewhere(const std::string& path) override;
  bool RemoveIfUnlocked(const std::string& path) override;
};

std::vector<std::string> RealFileSystem::List() {
  std::vector<std::string> names;
  DIR* dir = opendir(workingFolder().empty() ? "." : workingFolder().c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names.emplace_back(e->d_name);
  closedir(dir);
  return names;
}

EntryKind RealFileSystem::Kind(const std::string& name) {
  struct stat st;
  if (lstat(At(name).c_str(), &st) != 0) return errno == ENOENT ? EntryKind::kNone : EntryKind::kOther;
  if (S_ISREG(st.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(st.st_mode)) return EntryKind::kDirectory;
  return S_ISLNK(st.st_mode) ? EntryKind::kLink : EntryKind::kOther;
}

// O_NONBLOCK makes the open of a FIFO return at once; the regular-file
// check after it refuses FIFOs, devices and directories alike.
std::optional<FileBytes> RealFileSystem::Read(const std::string& path, size_t size, FileEnd end) {
  int fd = open(At(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::optional<FileBytes> bytes;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    size_t length = static_cast<size_t>(st.st_size);
    size_t take = std::min(size, length);
    FileBytes out(take);
    off_t from = end == FileEnd::kTail ? static_cast<off_t>(length - take) : 0;
    if (ReadFrom(fd, from, out)) bytes = std::move(out);
  }
  close(fd);
  return bytes;
}

// "<stem><pid>-<n>": two games in one directory never pick the same name,
// and O_EXCL steps over any left behind by a game that was killed.
std::unique_ptr<NewFile> RealFileSystem::CreateFresh(const std::string& stem) {
  std::string base = stem + std::to_string(getpid()) + "-";
  for (int n = 0; n < 100; ++n) {
    std::string name = base + std::to_string(n);
    int fd = open(At(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) return std::make_unique<RealNewFile>(fd, name);
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

// Each missing folder from the top down, so that every one is made 0700;
// one that stands already is taken as it is, unless it is no folder. A
// link to a folder serves as the folder, at the end as on the way, so that
// the saves can be kept elsewhere: the listing reads through it too.
Errno RealFileSystem::MakeFolders(const std::string& path) {
  if (path.empty() || path[0] != '/') return EINVAL;
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    std::string part = path.substr(0, end);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    if (end == std::string::npos) break;
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return errno;
  return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

std::vector<FolderEntry> RealFileSystem::ListFolder(const std::string& folder, Errno* error) {
  std::vector<FolderEntry> entries;
  *error = 0;
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    *error = errno;
    return entries;
  }
  while (dirent* e = readdir(dir)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    struct stat st;
    FolderEntry entry{e->d_name, EntryKind::kNone, 0};
    if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
      entry.kind = S_ISREG(st.st_mode)   ? EntryKind::kFile
                   : S_ISDIR(st.st_mode) ? EntryKind::kDirectory
                   : S_ISLNK(st.st_mode) ? EntryKind::kLink
                                         : EntryKind::kOther;
      entry.modified = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    }
    entries.push_back(std::move(entry));
  }
  closedir(dir);
  return entries;
}

// One byte past the bound is asked for, so that a longer file is told
// from one of exactly the bound.
SmallFile RealFileSystem::ReadSmall(const std::string& path, size_t bound) {
  SmallFile file;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    file.error = errno;
    return file;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    file.error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    file.error = EINVAL;
  } else {
    file.bytes.resize(bound + 1);
    if (!ReadFrom(fd, 0, file.bytes)) file.error = errno;
    if (file.bytes.size() > bound) file.error = EFBIG;
  }
  close(fd);
  if (file.error) file.bytes.clear();
  return file;
}

// Twelve hex digits of the system's randomness: names no one can guess or
// make collide, O_EXCL stepping over the rare one that exists.
std::string RandomPart() {
  uint8_t bytes[6] = {};
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    uint64_t mix = static_cast<uint64_t>(getpid()) * 0x9E3779B97F4A7C15ull;
    mix ^= static_cast<uint64_t>(time(nullptr));
    std::memcpy(bytes, &mix, sizeof bytes);
  }
  char text[13];
  for (size_t i = 0; i < sizeof bytes; ++i) std::snprintf(text + 2 * i, 3, "%02x", bytes[i]);
  return text;
}

std::unique_ptr<NewFile> RealFileSystem::CreateIn(const std::string& folder, const std::string& prefix,
                                                  const std::string& suffix, Errno* error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder + "/" + prefix + RandomPart() + suffix;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    flock(fd, LOCK_EX | LOCK_NB);  // fresh: no one else can hold it yet
    *error = 0;
    return std::make_unique<RealNewFile>(fd, path);
  }
  *error = errno;
  return nullptr;
}

Errno RealFileSystem::SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  Errno result = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return result == EINVAL ? 0 : result;  // a file system that cannot sync folders has nothing to sync
}

class RealLock : public FileLock {
 public:
  explicit RealLock(int fd) : fd_(fd) {}
  ~RealLock() override { close(fd_); }  // the lock goes with the descriptor

 private:
  int fd_;
};

// Whether `fd` is still the file `path` names: a lock file that a remover
// took away while it was being opened is no lock at all.
bool StillNamed(int fd, const std::string& path) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
         held.st_dev == named.st_dev;
}

std::unique_ptr<FileLock> RealFileSystem::TryLock(const std::string& path, Errno* error) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
      *error = errno;
      return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      *error = errno == EAGAIN ? EWOULDBLOCK : errno;
      close(fd);
      return nullptr;
    }
    if (StillNamed(fd, path)) {
      *error = 0;
      return std::make_unique<RealLock>(fd);
    }
    close(fd);  // removed meanwhile: the path's new file is the lock
  }
  *error = EWOULDBLOCK;
  return nullptr;
}

// A look that leaves nothing behind: no lock file is made for it.
bool RealFileSystem::HeldElsewhere(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EAGAIN);
  close(fd);
  return held;
}

// The name is removed only while it still names the file that was locked:
// a writer that renamed it meanwhile keeps what it wrote.
bool RealFileSystem::RemoveIfUnlocked(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  bool removed = false;
  struct stat held;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, path) && fstat(fd, &held) == 0 &&
      S_ISREG(held.st_mode))
    removed = unlink(path.c_str()) == 0;
  close(fd);
  return removed;
}


RealFileSystem g_real;
FileSystem* g_files = &g_real;

}  // namespace

FileSystem& TheFiles() { return *g_files; }
void InstallFileSystem(FileSystem* files) { g_files = files ? files : &g_real; }

}  // namespace zorp
