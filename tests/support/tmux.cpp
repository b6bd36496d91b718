// The tmux test terminal. Every tmux call goes through one private socket
// in the session's own directory, so tests can run side by side.
#include "support/tmux.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace zorp::test {

namespace {

std::string Capture(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

std::string Chomp(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Read with stdio: a process that ends mid-read makes read() fail with
// ESRCH, which here is just "no such process" rather than an exception.
char ProcessState(int pid) {
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (!f) return 0;
  char buf[512];
  size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  const char* close = std::strrchr(buf, ')');  // the name in brackets may hold anything
  return close && close[1] == ' ' ? close[2] : 0;
}

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string TmuxSession::Tmux(const std::string& args) {
  return Capture("tmux -S " + ShellQuote(socket_) + " " + args + " 2>/dev/null");
}

// The whole of a file that was written out up to a newline, else "".
std::string WrittenLine(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return "";
  std::string text;
  char buf[256];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  std::fclose(f);
  return !text.empty() && text.back() == '\n' ? text : "";
}

// The pane starts with a shell that waits, so remain-on-exit is set before
// the command can end; then the pane is respawned with the command under a
// shell of the harness's own: it writes the command's process id, becomes
// the command in a child (exec, so that id is the command's), and writes
// the exit status once it has ended. tmux 3.3 can lose a pane's exit status
// on a busy machine (the pane dead, #{pane_dead_status} empty for good), so
// the harness does not ask tmux for it.
TmuxSession::TmuxSession(const std::string& command, int cols, int rows,
                         const std::vector<std::string>& env) {
  if (system("command -v tmux >/dev/null 2>&1") != 0 || !root_.ok()) return;
  std::error_code ec;
  if (!std::filesystem::create_directory(dir(), ec)) return;
  socket_ = root_ / "sock";
  cols_ = cols;
  std::string size = " -x " + std::to_string(cols) + " -y " + std::to_string(rows);
  Tmux("-f /dev/null new-session -d -s t -c " + ShellQuote(dir()) + size + " 'sleep 600'");
  Tmux("set-option -g remain-on-exit on");
  Tmux("set-option -g window-size manual");
  Tmux("set-option -g default-terminal tmux-256color");
  std::string envs = "TERM=tmux-256color HOME=" + ShellQuote(home()) + " XDG_DATA_HOME=" + ShellQuote(dataHome());
  for (const std::string& e : env) envs += " " + ShellQuote(e);
  const std::string pid = ShellQuote(root_ / "pid"), status = ShellQuote(root_ / "status");
  std::string script = "sh -c 'echo $$ > \"$0\"; exec \"$@\"' " + pid + " " + command +
                       "; echo $? > " + status + ".new; mv " + status + ".new " + status;
  Tmux("respawn-pane -k -t t -c " + ShellQuote(dir()) + " " +
       ShellQuote("exec env " + envs + " sh -c " + ShellQuote(script)));
  WaitUntil([&] { return (pid_ = std::atoi(WrittenLine(root_ / "pid").c_str())) > 0; });
  ok_ = pid_ > 0;
}

// The server's end hangs up the pane's terminal; the command and the
// harness's shell are waited for, so that nothing they write on their way
// out lands after the directory went.
TmuxSession::~TmuxSession() {
  if (socket_.empty()) return;
  int shell = std::atoi(Format("#{pane_pid}").c_str());
  Tmux("kill-server");
  for (int pid : {pid_, shell})
    if (pid > 0) WaitUntil([pid] { char state = ProcessState(pid); return state == 0 || state == 'Z'; });
}

void TmuxSession::Keys(const std::string& keyName) { Tmux("send-keys -t t " + keyName); }

void TmuxSession::Type(const std::string& text) {
  Tmux("send-keys -t t -l -- " + ShellQuote(text));
}

void TmuxSession::Send(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) hex += std::string(" ") + kHex[c >> 4] + kHex[c & 15];
  Tmux("send-keys -t t -H" + hex);
}

// tmux leaves out trailing blanks that were never written: put them back so
// every row is as wide as the pane and columns can be counted.
std::string TmuxSession::Screen() {
  std::istringstream in(Chomp(Tmux("capture-pane -p -N -t t")));
  std::string out, line;
  for (bool first = true; std::getline(in, line); first = false) {
    size_t glyphs = 0;
    for (unsigned char c : line) glyphs += (c & 0xC0) != 0x80;
    if (glyphs < static_cast<size_t>(cols_)) line.append(cols_ - glyphs, ' ');
    out += (first ? "" : "\n") + line;
  }
  return out;
}

std::string TmuxSession::ScreenWithColours() { return Chomp(Tmux("capture-pane -p -N -e -t t")); }

std::string TmuxSession::Row(int row) {
  std::istringstream in(Screen());
  std::string line;
  for (int r = 1; std::getline(in, line); ++r)
    if (r == row) return line;
  return "";
}

bool TmuxSession::WaitFor(const std::string& text, double seconds) {
  return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, seconds);
}

bool TmuxSession::WaitForGone(const std::string& text, double seconds) {
  return WaitUntil([&] { return Screen().find(text) == std::string::npos; }, seconds);
}

bool TmuxSession::WaitForRow(int row, const std::string& text, double seconds) {
  return WaitUntil([&] { return Row(row).find(text) != std::string::npos; }, seconds);
}

bool TmuxSession::WaitForExit(double seconds) {
  return WaitUntil([this] { return !WrittenLine(root_ / "status").empty(); }, seconds);
}

int TmuxSession::ExitStatus() {
  std::string status = WrittenLine(root_ / "status");
  return status.empty() ? -1 : std::atoi(status.c_str());
}

std::string TmuxSession::WaitForFormat(const std::string& format, const std::string& expected,
                                       double seconds) {
  std::string seen;
  WaitUntil([&] { return (seen = Format(format)) == expected; }, seconds);
  return seen;
}

// Asleep at two samples 20 ms apart with the same capture at both: all it
// wrote came before the first, and tmux had the time between to show it.
std::string TmuxSession::SettledScreen(double seconds) {
  std::string last;
  bool wasAsleep = false;
  WaitUntil([&] {
    bool asleep = ProcessState(pid_) == 'S';
    std::string now = ScreenWithColours();
    bool settled = wasAsleep && asleep && now == last;
    wasAsleep = asleep;
    last = now;
    return settled;
  }, seconds);
  return Screen();
}

std::string TmuxSession::Run(const std::string& shellCmd) {
  std::string tty = Format("#{pane_tty}");
  return Capture("cd " + ShellQuote(dir()) + " && PANE_TTY=" + ShellQuote(tty) + " sh -c " +
                 ShellQuote(shellCmd));
}

std::string TmuxSession::Format(const std::string& format) {
  return Chomp(Tmux("display-message -p -t t " + ShellQuote(format)));
}

void TmuxSession::Resize(int cols, int rows) {
  cols_ = cols;
  Tmux("resize-window -t t -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

}  // namespace zorp::test
