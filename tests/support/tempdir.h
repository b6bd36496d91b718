// A fresh temporary directory for a test, removed with everything in it
// when the object ends, whether the test passed or not. The working-
// directory form also makes it the current directory meanwhile, since the
// game reads and writes its screen files there.
#pragma once

#include <filesystem>
#include <string>

namespace zorp::test {

class TempDir {
 public:
  // `prefix` names the directory (prefix-XXXXXX) in the system's temporary
  // directory; path() is empty when it could not be made.
  explicit TempDir(const std::string& prefix = "zorp-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  bool ok() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
};

// A TempDir that is the current directory until it ends.
class WorkingTempDir : public TempDir {
 public:
  explicit WorkingTempDir(const std::string& prefix = "zorp-test");
  ~WorkingTempDir();

 private:
  std::filesystem::path home_;
};

// A TempDir that is HOME and XDG_DATA_HOME (its "data" folder, not made
// beforehand) until it ends, so that nothing the game keeps for a player
// lands in a real home directory; the variables are then as they were.
class DataHomeDir : public TempDir {
 public:
  explicit DataHomeDir(const std::string& prefix = "zorp-home");
  ~DataHomeDir();
  std::string data() const { return (path() / "data").string(); }
  std::string saves() const { return data() + "/zorp/saves"; }

 private:
  struct Kept {
    const char* name;
    bool was;
    std::string value;
  };
  Kept kept_[2];
};

}  // namespace zorp::test
