// A fresh directory for one test under $TMPDIR. The test run points
// TMPDIR at a directory of its own in the build tree (tests/CMakeLists.txt),
// so nothing lands in /tmp; the directory and everything in it goes when
// the object does, whichever way the test ends, and what a crash leaves
// behind goes with the run's directory. Header only: the benchmarks use it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace zorp::test {

class TempDir {
 public:
  // "zorp-<what>-XXXXXX" under $TMPDIR (or /tmp without one).
  explicit TempDir(const std::string& what) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string tmpl = (base / ("zorp-" + what + "-XXXXXX")).string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempDir() { Remove(); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

  // Removes it at once, as the destructor would. Tests take permissions
  // away, so every directory inside is made the owner's again first; a
  // second pass takes what a process on its way out wrote meanwhile.
  void Remove() {
    for (int pass = 0; pass < 3 && !path_.empty(); ++pass) {
      std::error_code ec;
      GiveBack(path_);
      std::filesystem::remove_all(path_, ec);
      if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) path_.clear();
    }
  }

 private:
  static void GiveBack(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(dir, ec))) return;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) GiveBack(it->path());
  }

  std::filesystem::path path_;
};

}  // namespace zorp::test
