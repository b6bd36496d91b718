// The recording shell around a game in tmux, and what it recorded.
#include "support/recorded.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace zorp::test {

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

std::string GameWritingItsPid() { return "sh -c 'echo $$ > zorp.pid; exec \"$0\"' \"$0\""; }

std::string Recorded(const std::string& game, const std::string& before, const std::string& after) {
  std::string script = "ulimit -c 0; stty -g > modes-before.txt; " + before + GameWritingItsPid() + after +
                       "; echo $? > zorp.status; stty -a > stty.txt; stty -g > modes-after.txt; exec sleep 600";
  return "sh -c " + ShellQuote(script) + " " + ShellQuote(game);
}

std::string WaitForRecord(TmuxSession& s, const std::string& name, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    std::string text = ReadWhole(s.dir() + "/" + name);
    if (!text.empty() && text.back() == '\n') return text;
    if (std::chrono::steady_clock::now() > end) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int RecordedPid(TmuxSession& s, double seconds) { return std::atoi(WaitForRecord(s, "zorp.pid", seconds).c_str()); }

// Without a status the shell is still waiting for the game: the pid is
// still the game's.
RecordedEnd::~RecordedEnd() {
  if (!s_.ok()) return;
  int pid = RecordedPid(s_, 0);
  if (pid > 0 && WaitForRecord(s_, "zorp.status", 0).empty()) kill(pid, SIGKILL);
  WaitForRecord(s_, "modes-after.txt");
}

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
  EXPECT_EQ(s.Format("#{alternate_on}"), "0") << what << ": still on the alternate screen";
  EXPECT_EQ(s.Format("#{cursor_flag}"), "1") << what << ": cursor still hidden";
}

}  // namespace zorp::test
