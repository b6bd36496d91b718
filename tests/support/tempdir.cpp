// Temporary directories for tests.
#include "support/tempdir.h"

#include <stdlib.h>

namespace zorp::test {

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix) {
  std::error_code ec;
  std::string templ = (fs::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
  if (mkdtemp(templ.data())) path_ = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (ok()) fs::remove_all(path_, ec);
}

WorkingTempDir::WorkingTempDir(const std::string& prefix) : TempDir(prefix) {
  std::error_code ec;
  home_ = fs::current_path(ec);
  if (ok()) fs::current_path(path(), ec);
}

WorkingTempDir::~WorkingTempDir() {
  std::error_code ec;
  if (!home_.empty()) fs::current_path(home_, ec);
}

}  // namespace zorp::test
