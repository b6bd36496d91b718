// The tmux test terminal. Every tmux call goes through one private socket
// in the session's own directory, so tests can run side by side.
#include "support/tmux.h"

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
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

void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

}  // namespace

std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string TmuxSession::Tmux(const std::string& args) {
  return Capture("tmux -S " + ShellQuote(socket_) + " " + args + " 2>/dev/null");
}

// The pane starts with a shell that waits, so remain-on-exit is set before
// the command can end; then the command replaces it.
TmuxSession::TmuxSession(const std::string& command, int cols, int rows,
                         const std::vector<std::string>& env) {
  if (system("command -v tmux >/dev/null 2>&1") != 0) return;
  char tmpl[] = "/tmp/zorp-tmux-XXXXXX";
  if (!mkdtemp(tmpl)) return;
  dir_ = tmpl;
  socket_ = dir_ + "/sock";
  cols_ = cols;
  std::string size = " -x " + std::to_string(cols) + " -y " + std::to_string(rows);
  Tmux("-f /dev/null new-session -d -s t -c " + ShellQuote(dir_) + size + " 'sleep 600'");
  Tmux("set-option -g remain-on-exit on");
  Tmux("set-option -g window-size manual");
  Tmux("set-option -g default-terminal tmux-256color");
  std::string envs = "TERM=tmux-256color";
  for (const std::string& e : env) envs += " " + ShellQuote(e);
  Tmux("respawn-pane -k -t t -c " + ShellQuote(dir_) + " " +
       ShellQuote("exec env " + envs + " " + command));
  ok_ = Format("#{pane_id}").size() > 0;
}

TmuxSession::~TmuxSession() {
  if (socket_.empty()) return;
  Tmux("kill-server");
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void TmuxSession::Keys(const std::string& keyName) { Tmux("send-keys -t t " + keyName); }

void TmuxSession::Type(const std::string& text) {
  Tmux("send-keys -t t -l -- " + ShellQuote(text));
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
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (Screen().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    Nap();
  }
}

bool TmuxSession::WaitForExit(double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (Format("#{pane_dead}") == "1") return true;
    if (std::chrono::steady_clock::now() > end) return false;
    Nap();
  }
}

int TmuxSession::ExitStatus() { return std::atoi(Format("#{pane_dead_status}").c_str()); }

std::string TmuxSession::Run(const std::string& shellCmd) {
  std::string tty = Format("#{pane_tty}");
  return Capture("cd " + ShellQuote(dir_) + " && PANE_TTY=" + ShellQuote(tty) + " sh -c " +
                 ShellQuote(shellCmd));
}

std::string TmuxSession::Format(const std::string& format) {
  return Chomp(Tmux("display-message -p -t t " + ShellQuote(format)));
}

void TmuxSession::Resize(int cols, int rows) {
  cols_ = cols;
  Tmux("resize-window -t t -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

int TmuxSession::Pid() { return std::atoi(Format("#{pane_pid}").c_str()); }

}  // namespace zorp::test
