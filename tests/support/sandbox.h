// Places for tests that touch the file system (beside the temporary
// directories of tempdir.h): a tmpfs mounted on a fresh directory,
// for a disk that runs full; and a forked child for steps that might hang or
// that must run without root's right to write anywhere.
#pragma once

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
// running after `seconds` is ended by SIGALRM. With `unprivileged`, a root
// child first becomes the user nobody.
int RunInChild(const std::function<int()>& step, bool unprivileged = false, unsigned seconds = 10);

}  // namespace zorp::test
