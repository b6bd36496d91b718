// A real terminal for tests: a detached tmux server of its own (private
// socket) running a command in a fresh temporary working directory, with
// keys typed by send-keys and the screen read back by capture-pane.
//
// Every wait is for the thing itself (a text on the screen, a format's
// value, the exit status collected), polled until a deadline that is far
// longer than the busiest machine needs: a wait ends as soon as its
// condition holds, so a long deadline only costs time when a test fails.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/tempdir.h"

namespace zorp::test {

// The deadline of every wait unless a test says otherwise, in seconds.
constexpr double kPatience = 30;

// Polls `done` every 20 ms until it holds or `seconds` have passed;
// whether it held (it is asked once more at the deadline).
bool WaitUntil(const std::function<bool()>& done, double seconds = kPatience);

// The state letter of a process from /proc/<pid>/stat ('R', 'S', 'T',
// 'Z', ...), or 0 when there is no such process (any more).
char ProcessState(int pid);

class TmuxSession {
 public:
  // `command` is one simple command in shell words ("sh -c '...'", a
  // program's path); `env` entries ("TERM=xterm", "LANG=C") are set for it.
  explicit TmuxSession(const std::string& command, int cols = 80, int rows = 25,
                       const std::vector<std::string>& env = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  void Keys(const std::string& keyName);  // "Enter", "Escape", "F1", "Up", "C-q", "M-1"
  void Type(const std::string& text);     // literal text
  void Send(const std::string& bytes);    // raw bytes, as the terminal would send them (a mouse report)
  std::string Screen();                   // visible text, rows joined by '\n'
  std::string ScreenWithColours();        // with SGR escapes
  std::string Row(int row);               // one row (1-based) of Screen()
  bool WaitFor(const std::string& text, double seconds = kPatience);
  bool WaitForGone(const std::string& text, double seconds = kPatience);
  bool WaitForRow(int row, const std::string& text, double seconds = kPatience);  // text in Row(row)
  // Until the command has ended and its exit status is known.
  bool WaitForExit(double seconds = kPatience);
  int ExitStatus();  // as a shell's $? (128 + n for signal n); -1 while it runs
  // Waits until Format(format) is `expected`; the value seen last.
  std::string WaitForFormat(const std::string& format, const std::string& expected,
                            double seconds = kPatience);
  // The screen once the command (the pane's own process, the game when the
  // pane runs it directly) has drawn everything: it is asleep, waiting for
  // a key or a timer, and two captures in a row agree.
  std::string SettledScreen(double seconds = kPatience);
  // A shell command run beside the session, in dir(), with $PANE_TTY set to
  // the pane's terminal (e.g. "stty -a < $PANE_TTY"); its standard output.
  std::string Run(const std::string& shellCmd);
  // A tmux format about the pane, e.g. "#{cursor_flag}", "#{alternate_on}".
  std::string Format(const std::string& format);
  void Resize(int cols, int rows);
  int Pid() const { return pid_; }  // the command's process id
  std::string dir() const { return root_ / "run"; }  // the command's working directory
  // The command's HOME and XDG_DATA_HOME (not made beforehand), unless
  // `env` sets others: nothing the game keeps lands in a real home.
  std::string home() const { return root_ / "home"; }
  std::string dataHome() const { return root_ / "data"; }
  bool ok() const { return ok_; }

 private:
  std::string Tmux(const std::string& args);
  TempDir root_{"zorp-tmux"};  // the socket, pid and status beside run/; goes after the server
  std::string socket_;
  int cols_ = 80;
  int pid_ = 0;
  bool ok_ = false;
};

// The text quoted for a POSIX shell.
std::string ShellQuote(const std::string& text);

}  // namespace zorp::test
