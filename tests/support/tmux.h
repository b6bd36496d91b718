// A real terminal for tests: a detached tmux server of its own (private
// socket) running a command in a fresh temporary working directory, with
// keys typed by send-keys and the screen read back by capture-pane.
#pragma once

#include <string>
#include <vector>

namespace zorp::test {

class TmuxSession {
 public:
  // `env` entries ("TERM=xterm", "LANG=C") are set for the command only.
  explicit TmuxSession(const std::string& command, int cols = 80, int rows = 25,
                       const std::vector<std::string>& env = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  void Keys(const std::string& keyName);  // "Enter", "Escape", "F1", "Up", "C-q", "M-1"
  void Type(const std::string& text);     // literal text
  std::string Screen();                   // visible text, rows joined by '\n'
  std::string ScreenWithColours();        // with SGR escapes
  std::string Row(int row);               // one row (1-based) of Screen()
  bool WaitFor(const std::string& text, double seconds = 5);
  bool WaitForExit(double seconds = 5);
  int ExitStatus();
  // A shell command run beside the session, in dir(), with $PANE_TTY set to
  // the pane's terminal (e.g. "stty -a < $PANE_TTY"); its standard output.
  std::string Run(const std::string& shellCmd);
  // A tmux format about the pane, e.g. "#{cursor_flag}", "#{alternate_on}".
  std::string Format(const std::string& format);
  void Resize(int cols, int rows);
  int Pid();  // the command's process id
  const std::string& dir() const { return dir_; }
  bool ok() const { return ok_; }

 private:
  std::string Tmux(const std::string& args);
  std::string dir_, socket_;
  int cols_ = 80;
  bool ok_ = false;
};

// The text quoted for a POSIX shell.
std::string ShellQuote(const std::string& text);

}  // namespace zorp::test
