// The real programs' command lines: started in an empty directory of its
// own, `zorp --help`, `zorp --version` and a wrong argument print, end with
// their status, and leave the directory empty and the terminal untouched
// (their output is plain text, not one escape sequence); zorp-strength's
// version and a wrong argument to it likewise.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "app/version.h"
#include "saves/records.h"

namespace zorp::test {
namespace {

namespace fs = std::filesystem;

// A fresh directory, removed with everything in it on every way out.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "zorp-cli-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Outcome {
  int status = -1;  // the exit status, -1 when it did not exit by itself in time
  std::string out, err;
};

// Reads both pipes to their end (true), or until the deadline (false).
bool Drain(int outFd, int errFd, Outcome& run, std::chrono::steady_clock::time_point deadline) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* into[2] = {&run.out, &run.err};
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || poll(fds, 2, static_cast<int>(left.count())) <= 0) return false;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buf[4096];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) into[i]->append(buf, static_cast<size_t>(n));
      else fds[i].fd = -1;
    }
  }
  return true;
}

// Runs `program` with `args` in `dir`, standard input from /dev/null and
// standard output into a pipe (or onto `stdoutPath` when one is given).
Outcome RunProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
                   const char* stdoutPath = nullptr) {
  Outcome run;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return run;
  pid_t pid = fork();
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    int to = stdoutPath ? open(stdoutPath, O_WRONLY) : out[1];
    if (in < 0 || to < 0 || chdir(dir.c_str()) != 0) _exit(126);
    dup2(in, 0);
    dup2(to, 1);
    dup2(err[1], 2);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  const bool ended =
      Drain(out[0], err[0], run, std::chrono::steady_clock::now() + std::chrono::seconds(30));
  close(out[0]);
  close(err[0]);
  if (pid < 0) return run;
  // Both pipes at their end: the program has closed its standard streams,
  // which it does only by ending, so the wait is short. Past the deadline
  // it is still running (the game started after all): it is stopped.
  if (!ended) kill(pid, SIGKILL);
  int st = 0;
  if (waitpid(pid, &st, 0) == pid && WIFEXITED(st)) run.status = WEXITSTATUS(st);
  return run;
}

const std::string kZorp = ZORP_BINARY, kStrength = ZORP_STRENGTH_BINARY;

struct Case {
  const std::string& program;
  std::vector<std::string> args;
  int status;
  std::string outStart, errStart;  // what each stream begins with ("" = empty)
};

const Case kCases[] = {
    {kZorp, {"--help"}, 0,
     "Usage: zorp [--help | --version | --no-mouse | --records | --records --csv]\nZORP! is a dice game for one to six players at one keyboard, played full\n"
     "screen in an 80 x 25 colour text mode. A player named COMPUTER is played by\n"
     "the game: name one to play against the computer.\n",
     ""},
    {kZorp, {"-h"}, 0, "Usage: zorp [--help | --version | --no-mouse | --records | --records --csv]\n", ""},
    {kZorp, {"--version"}, 0, std::string("zorp ") + kVersion + "\n", ""},
    {kZorp, {"-V"}, 0, std::string("zorp ") + kVersion + "\n", ""},
    {kZorp, {"--play"}, 2, "", "zorp: unknown option '--play'\nTry 'zorp --help' for more.\n"},
    {kZorp, {"--version", "--help"}, 2, "", "zorp: unexpected argument '--help' after '--version'\n"},
    {kStrength, {"--version"}, 0, std::string("zorp-strength ") + kVersion + "\n", ""},
    {kStrength, {"-V"}, 0, std::string("zorp-strength ") + kVersion + "\n", ""},
    {kStrength, {"-h"}, 0, "usage: zorp-strength --turns N", ""},
    {kStrength, {"--games", "many"}, 2, "",
     "zorp-strength: '--games' takes a whole number above 0, not 'many'\nTry 'zorp-strength --help' for more.\n"},
};

TEST(Cli, OptionsPrintEndAndLeaveTheDirectoryEmpty) {
  for (const Case& c : kCases) {
    const std::string what = c.program + " " + c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    if (!fs::exists(c.program)) {
      ADD_FAILURE_AT(__FILE__, __LINE__) << c.program << " is not built";
      continue;
    }
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    Outcome run = RunProgram(c.program, c.args, dir.path());
    EXPECT_EQ(run.status, c.status) << what;
    EXPECT_EQ(run.out.rfind(c.outStart, 0), 0u) << what << ": " << run.out;
    EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << what << ": " << run.err;
    if (c.outStart.empty()) {
      EXPECT_EQ(run.out, "") << what;
    }
    if (c.errStart.empty()) {
      EXPECT_EQ(run.err, "") << what;
    }
    EXPECT_EQ(run.out.find('\033'), std::string::npos) << what << ": no terminal set-up";
    EXPECT_EQ(run.err.find('\033'), std::string::npos) << what << ": no terminal set-up";
    EXPECT_TRUE(fs::is_empty(dir.path())) << what << " wrote into its directory";
  }
}

TEST(Cli, HelpThatCannotBeWrittenIsAFailure) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  Outcome run = RunProgram(kZorp, {"--help"}, dir.path(), "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "zorp: cannot write to standard output\n");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// --records with its own data folder: a line when nothing is recorded, the
// table and the CSV of what is, an error when the file cannot be read.
TEST(Cli, RecordsPrintTheTableOrTheCsvOrSayWhyNot) {
  TempDir home, dir;
  ASSERT_FALSE(home.path().empty() || dir.path().empty());
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string kept = before ? before : "";
  struct PutBack {
    const char* before;
    const std::string& kept;
    ~PutBack() { before ? setenv("XDG_DATA_HOME", kept.c_str(), 1) : unsetenv("XDG_DATA_HOME"); }
  } putBack{before, kept};
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  Outcome run = RunProgram(kZorp, {"--records"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "No games recorded yet.\n");
  GameRecord game{"id1", "2027-01-04 03:12", 10000, false, {}};
  game.seats.push_back({"Ann", false, 10250, 22, 2900, 0, 0, 0, true});
  game.seats.push_back({"COMPUTER", true, 9400, 22, 4000, 0, 0, 0, false});
  ASSERT_EQ(AddRecord(RecordsPath(), game), std::nullopt);
  run = RunProgram(kZorp, {"--records"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.out.starts_with("NAME      GAMES  WINS  WON  BEST SCORE")) << run.out;
  EXPECT_NE(run.out.find("\nAnn           1     1 100%      10,250      2,900     465.9"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n2027-01-04 03:12  *Ann 10,250  COMPUTER 9,400\n"), std::string::npos) << run.out;
  run = RunProgram(kZorp, {"--records", "--csv"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3) << run.out;
  EXPECT_NE(run.out.find("\nid1,2027-01-04 03:12,10000,no,2,COMPUTER,yes,9400,22,4000,"), std::string::npos);
  fs::remove(RecordsPath());
  ASSERT_EQ(mkfifo(RecordsPath().c_str(), 0600), 0);
  run = RunProgram(kZorp, {"--records"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "zorp: " + RecordsPath() + ": Invalid argument\n");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace zorp::test
