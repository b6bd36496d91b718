// The recording shell around a game in tmux, and what it recorded.
#include "support/recorded.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace zorp::test {

namespace {

// A file that is not there yet gives an empty string, which WaitForRecord takes as not written.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// The path travels as `$0`, first of the recording shell and then of the inner `sh`, so it is not
// pasted into the script text. `exec` keeps the process id, so the `$$` written before it is the
// game's.
std::string GameWritingItsPid() { return "sh -c 'echo $$ > zorp.pid; exec \"$0\"' \"$0\""; }

std::string Recorded(const std::string& game, const std::string& before, const std::string& after) {
  // `modes-after.txt` is written last, so once it is complete the shell has finished with the
  // other records. The final sleep keeps the shell alive for the screen checks.
  std::string script = "ulimit -c 0; stty -g > modes-before.txt; " + before + GameWritingItsPid() + after +
                       "; echo $? > zorp.status; stty -a > stty.txt; stty -g > modes-after.txt; exec sleep 600";
  return "sh -c " + ShellQuote(script) + " " + ShellQuote(game);
}

std::string WaitForRecord(TmuxSession& s, const std::string& name, double seconds) {
  std::string text;
  WaitUntil([&] {
    text = ReadWhole(s.dir() + "/" + name);
    // The shell creates a redirected file before its command writes, so an empty file or one
    // without a closing newline is still in progress.
    return !text.empty() && text.back() == '\n';
  }, seconds);
  return text;
}

int RecordedPid(TmuxSession& s, double seconds) { return std::atoi(WaitForRecord(s, "zorp.pid", seconds).c_str()); }

// Without a status the shell is still waiting for the game: the pid is
// still the game's.
RecordedEnd::~RecordedEnd() {
  if (!s_.ok()) return;
  int pid = RecordedPid(s_, 0);
  // A pid of 0 must not reach kill, where it would mean the test's own process group.
  if (pid > 0 && WaitForRecord(s_, "zorp.status", 0).empty()) kill(pid, SIGKILL);
  WaitForRecord(s_, "modes-after.txt");
}

// Whole words are compared, so `-echo`, as stty prints a mode that is off, does not count as
// `echo`.
bool HasFlag(const std::string& stty, const std::string& flag) {
  std::istringstream in(stty);
  for (std::string word; in >> word;)
    if (word == flag) return true;
  return false;
}

void ExpectSaneModes(const std::string& stty, const std::string& what) {
  for (const char* flag : {"icanon", "echo", "isig", "icrnl", "ixon", "opost"})
    EXPECT_TRUE(HasFlag(stty, flag)) << what << ": " << flag << " not back\n" << stty;
}

void ExpectTerminalGivenBack(TmuxSession& s, const std::string& what) {
  std::string after = WaitForRecord(s, "modes-after.txt");
  ExpectSaneModes(WaitForRecord(s, "stty.txt"), what);
  EXPECT_EQ(after, WaitForRecord(s, "modes-before.txt")) << what << ": the tty modes are not as before";
  EXPECT_EQ(s.WaitForFormat("#{alternate_on}", "0"), "0") << what << ": still on the alternate screen";
  EXPECT_EQ(s.WaitForFormat("#{cursor_flag}", "1"), "1") << what << ": cursor still hidden";
  EXPECT_EQ(s.WaitForFormat("#{mouse_any_flag}", "0"), "0") << what << ": the mouse still reports";
}

}  // namespace zorp::test
