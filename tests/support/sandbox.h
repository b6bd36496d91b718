// Places for tests that touch the file system (beside the temporary
// directories of tempdir.h): a tmpfs mounted on a fresh directory,
// for a disk that runs full; a forked child for steps that might hang; and
// a child that runs as the user nobody, without root's right to write
// anywhere, in a directory that nobody is shown to reach.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "support/tempdir.h"

namespace zorp::test {

// A tmpfs of `bytes` mounted on a fresh temporary directory, unmounted and
// removed on destruction. ok() is false when it could not be mounted (not
// root, no tmpfs): the test then skips.
class SmallDisk {
 public:
  explicit SmallDisk(size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool ok() const { return mounted_; }
  bool Resize(size_t bytes);  // remounts with another size
  std::string path() const { return dir_.path().string(); }

 private:
  TempDir dir_;
  bool mounted_ = false;
};

// Runs `step` in a forked child and gives back its result: the value `step`
// returned (0-255), or 128 + the signal that ended the child. A child still
// running after 10 seconds is ended by SIGALRM.
int RunInChild(const std::function<int()>& step);

// A fresh directory for a test whose child works as the user nobody. The
// test's own temporary directory may lie where nobody cannot pass (a clone
// under a 0700 directory, root's home), so the place is made under the
// first of $TMPDIR, /tmp, /var/tmp and /dev/shm where a child that has
// become nobody finds the place's marker file: <root>/<this build's
// prefix>-<prefix>-XXXXXX, mode 0711, holding the marker and path(), the
// directory the test works in (0755, the test's own). It is removed with
// everything in it on destruction, and after a crash by the test run's
// clean-up, which knows the build's prefix. ok() is false when no root
// served; why() then says so, and the test skips.
class SharedDir {
 public:
  explicit SharedDir(const std::string& prefix);
  ~SharedDir();
  SharedDir(const SharedDir&) = delete;
  SharedDir& operator=(const SharedDir&) = delete;
  bool ok() const { return !top_.empty(); }
  const std::string& why() const { return why_; }
  const std::filesystem::path& path() const { return work_; }
  std::string operator/(const std::string& name) const { return (work_ / name).string(); }
  std::filesystem::path marker() const { return top_ / "reached"; }

 private:
  bool MakeUnder(const std::filesystem::path& root, const std::string& prefix);
  std::filesystem::path top_, work_;
  std::string why_;
};

// A SharedDir that is the current directory until it ends.
class WorkingSharedDir : public SharedDir {
 public:
  explicit WorkingSharedDir(const std::string& prefix);
  ~WorkingSharedDir();

 private:
  std::filesystem::path home_;
};

// RunInChild as the user nobody when the test runs as root (as itself
// otherwise), once the child has found `place`'s marker, so that what the
// step is refused is refused by the directory it works in and not on the
// way there. kNotReached when the marker was not found, kStillRoot when the
// child could not give up root.
constexpr int kNotReached = 124;
constexpr int kStillRoot = 125;
int RunAsNobody(const SharedDir& place, const std::function<int()>& step);

}  // namespace zorp::test
