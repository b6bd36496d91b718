// Temporary directories, small disks and child processes for the tests.
#include "support/sandbox.h"

#include <grp.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace zorp::test {

namespace fs = std::filesystem;

TempDir::TempDir(bool enter, const std::string& tag) {
  std::string tmpl = (fs::temp_directory_path() / (tag + "-XXXXXX")).string();
  if (mkdtemp(tmpl.data())) path_ = tmpl;
  if (enter && !path_.empty()) {
    old_ = fs::current_path().string();
    fs::current_path(path_);
  }
}

// Everything under it is made writable first, so that no test's chmod can
// leave the directory behind.
TempDir::~TempDir() {
  std::error_code ec;
  if (!old_.empty()) fs::current_path(old_, ec);
  if (path_.empty()) return;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

SmallDisk::SmallDisk(size_t bytes) : dir_(false, "zorp-disk") {
  if (dir_.path().empty()) return;
  std::string options = "size=" + std::to_string(bytes);
  mounted_ = mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// A lazy unmount when a plain one fails (a process still inside), so the
// directory can always be removed.
SmallDisk::~SmallDisk() {
  if (mounted_ && umount(dir_.path().c_str()) != 0) umount2(dir_.path().c_str(), MNT_DETACH);
}

bool SmallDisk::Resize(size_t bytes) {
  std::string options = "size=" + std::to_string(bytes);
  return mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT, options.c_str()) == 0;
}

namespace {
bool BecomeNobody() {
  return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0);
}
}  // namespace

int RunInChild(const std::function<int()>& step, bool unprivileged, unsigned seconds) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(seconds);
    if (unprivileged && !BecomeNobody()) _exit(125);
    _exit(step() & 0xFF);
  }
  int status = 0;
  if (pid < 0) return 126;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 126;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace zorp::test
