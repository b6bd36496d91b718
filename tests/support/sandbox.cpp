// Small disks and child processes for the tests.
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

SmallDisk::SmallDisk(size_t bytes) : dir_("zorp-disk") {
  if (!dir_.ok()) return;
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
