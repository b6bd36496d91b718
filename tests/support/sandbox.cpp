// Small disks and child processes for the tests.
#include "support/sandbox.h"

#include <grp.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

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

// The roots a SharedDir may go under, in the order tried: the test's own
// temporary directory first (inside the build tree), then the build's list.
std::vector<fs::path> SharedRoots() {
  std::vector<fs::path> roots;
  if (const char* tmp = getenv("TMPDIR"); tmp && *tmp) roots.emplace_back(tmp);
  const std::string list = ZORP_SHARED_ROOTS;  // "a:b:c"
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find(':', at);
    if (end == std::string::npos) end = list.size();
    if (end > at) roots.emplace_back(list.substr(at, end - at));
    at = end + 1;
  }
  return roots;
}

// Everything under `top` is made accessible first, so that no test's
// chmod can leave the place behind.
void RemoveTree(const fs::path& top) {
  std::error_code ec;
  fs::permissions(top, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(top, ec); !ec && it != fs::end(it); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(top, ec);
}

bool Finds(const fs::path& marker) {
  struct stat st;
  return stat(marker.c_str(), &st) == 0;
}

}  // namespace

int RunInChild(const std::function<int()>& step) {
  pid_t pid = fork();
  if (pid == 0) {
    alarm(10);
    _exit(step() & 0xFF);
  }
  int status = 0;
  if (pid < 0) return 126;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return 126;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

SharedDir::SharedDir(const std::string& prefix) {
  std::string tried;
  for (const fs::path& root : SharedRoots()) {
    if (MakeUnder(root, prefix)) return;
    tried += (tried.empty() ? "" : ", ") + root.string();
  }
  why_ = "no directory that the user nobody reaches could be made (tried " + tried + ")";
}

// The place is kept only when a child that has become nobody finds its
// marker: modes, ACLs and mount options all have their say.
bool SharedDir::MakeUnder(const fs::path& root, const std::string& prefix) {
  std::string templ = (root / (std::string(ZORP_SHARED_PREFIX) + "-" + prefix + "-XXXXXX")).string();
  if (!mkdtemp(templ.data())) return false;
  const fs::path top = templ;
  std::error_code ec;
  fs::permissions(top, fs::perms(0711), ec);
  bool made = !ec && std::ofstream(top / "reached").good() && fs::create_directory(top / "work", ec);
  if (made) fs::permissions(top / "work", fs::perms(0755), ec);
  if (made && !ec && RunInChild([&] { return BecomeNobody() && Finds(top / "reached") ? 0 : 1; }) == 0) {
    top_ = top;
    work_ = top / "work";
    return true;
  }
  RemoveTree(top);
  return false;
}

SharedDir::~SharedDir() {
  if (ok()) RemoveTree(top_);
}

WorkingSharedDir::WorkingSharedDir(const std::string& prefix) : SharedDir(prefix) {
  std::error_code ec;
  home_ = fs::current_path(ec);
  if (ok()) fs::current_path(path(), ec);
}

WorkingSharedDir::~WorkingSharedDir() {
  std::error_code ec;
  if (!home_.empty()) fs::current_path(home_, ec);
}

int RunAsNobody(const SharedDir& place, const std::function<int()>& step) {
  const fs::path marker = place.marker();
  return RunInChild([&] {
    if (!BecomeNobody()) return kStillRoot;
    if (!Finds(marker)) return kNotReached;
    return step();
  });
}

}  // namespace zorp::test
