// Temporary directories for tests.
#include "support/tempdir.h"

#include <stdlib.h>

namespace zorp::test {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix) {
  std::error_code ec;
  std::string templ = (fs::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so `templ` is the real name only after it succeeds.
  if (mkdtemp(templ.data())) path_ = templ;
}

// Everything under it is made writable first, so that no test's chmod can
// leave the directory behind.
TempDir::~TempDir() {
  std::error_code ec;
  if (!ok()) return;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  // A directory is opened up before the increment descends into it. Symlinks are left out, because
  // permissions would follow them to a target that may lie outside the tree.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::end(it); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

WorkingTempDir::WorkingTempDir(const std::string& prefix) : TempDir(prefix) {
  std::error_code ec;
  home_ = fs::current_path(ec);
  if (ok()) fs::current_path(path(), ec);
}

// Runs before ~TempDir, so the process has left the directory by the time it is removed.
WorkingTempDir::~WorkingTempDir() {
  std::error_code ec;
  if (!home_.empty()) fs::current_path(home_, ec);
}

DataHomeDir::DataHomeDir(const std::string& prefix)
    : TempDir(prefix), kept_{{"HOME", false, ""}, {"XDG_DATA_HOME", false, ""}} {
  // Both values are copied before setenv changes the environment; `was` tells an unset variable,
  // which must be unset again, from an empty one.
  for (Kept& k : kept_) {
    const char* value = getenv(k.name);
    k.was = value != nullptr;
    if (value) k.value = value;
  }
  setenv("HOME", path().c_str(), 1);
  setenv("XDG_DATA_HOME", data().c_str(), 1);
}

DataHomeDir::~DataHomeDir() {
  for (const Kept& k : kept_) {
    if (k.was)
      setenv(k.name, k.value.c_str(), 1);
    else
      unsetenv(k.name);
  }
}

}  // namespace zorp::test
