// The real file system: POSIX calls on the current directory. Nothing here
// can hang the game or reach outside what it is given: reads open without
// waiting and take regular files only, new files are created exclusively
// (never through an existing name or link), and a file-size limit makes a
// write fail instead of ending the program.
#include "platform/filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

 private:
  int fd_;
  std::string name_;
};

bool RealNewFile::Write(const uint8_t* data, size_t size) {
  XfszIgnored quiet;
  while (size > 0) {
    ssize_t put = write(fd_, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

// fsync first: a disk that runs full only when the data goes out (delayed
// allocation, network file systems) reports it here, before the rename.
bool RealNewFile::Finish() {
  bool synced = fsync(fd_) == 0;
  bool closed = close(fd_) == 0;
  fd_ = -1;
  return synced && closed;
}

class RealFileSystem : public FileSystem {
 public:
  std::vector<std::string> List() override;
  EntryKind Kind(const std::string& name) override;
  std::optional<FileBytes> Read(const std::string& path, size_t size, FileEnd end) override;
  std::unique_ptr<NewFile> CreateFresh(const std::string& stem) override;
  bool Rename(const std::string& from, const std::string& to) override {
    return rename(from.c_str(), to.c_str()) == 0;
  }
  bool Remove(const std::string& name) override { return unlink(name.c_str()) == 0; }
  std::string OwnImage() override { return "/proc/self/exe"; }
};

std::vector<std::string> RealFileSystem::List() {
  std::vector<std::string> names;
  DIR* dir = opendir(".");
  if (!dir) return names;
  while (dirent* e = readdir(dir))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names.emplace_back(e->d_name);
  closedir(dir);
  return names;
}

EntryKind RealFileSystem::Kind(const std::string& name) {
  struct stat st;
  if (lstat(name.c_str(), &st) != 0) return errno == ENOENT ? EntryKind::kNone : EntryKind::kOther;
  if (S_ISREG(st.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(st.st_mode)) return EntryKind::kDirectory;
  return S_ISLNK(st.st_mode) ? EntryKind::kLink : EntryKind::kOther;
}

// O_NONBLOCK makes the open of a FIFO return at once; the regular-file
// check after it refuses FIFOs, devices and directories alike.
std::optional<FileBytes> RealFileSystem::Read(const std::string& path, size_t size, FileEnd end) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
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
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd >= 0) return std::make_unique<RealNewFile>(fd, name);
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}

RealFileSystem g_real;
FileSystem* g_files = &g_real;

}  // namespace

FileSystem& TheFiles() { return *g_files; }
void InstallFileSystem(FileSystem* files) { g_files = files ? files : &g_real; }

}  // namespace zorp
