// A game run in a tmux session by a shell that records around it what the
// terminal tests check: the tty modes before and after it (stty), its
// process id and its exit status (128 + N after signal N). The game is
// started as `sh -c 'echo $$ > zorp.pid; exec GAME'`, so the pid written is
// the game's own, known from what the test started.
#pragma once

#include <string>

#include "support/tmux.h"

namespace zorp::test {

// In shell text: the game, started so that it writes zorp.pid.
std::string GameWritingItsPid();

// The shell command for a TmuxSession: `before` + the game + `after`, then
// the status into zorp.status; modes into modes-before.txt (stty -g) before,
// stty.txt (stty -a) and modes-after.txt (stty -g) after; then it waits.
// `game` is the binary; `before` may start a pipeline ("printf x | ") or
// set the scene ("trap '' USR1; "), `after` may redirect (" < /dev/null").
std::string Recorded(const std::string& game, const std::string& before = "", const std::string& after = "");

// The file `name` of the session's directory once written in full (up to a
// newline), or what it holds when `seconds` have passed.
std::string WaitForRecord(TmuxSession& s, const std::string& name, double seconds = kPatience);

// The game's process id from zorp.pid; 0 when it never came.
int RecordedPid(TmuxSession& s, double seconds = kPatience);

// Declared after its session: at the end of a case, failed ones too, a game
// still running is killed and the shell's last record awaited, so that
// nothing writes into the session's directory once it is removed.
class RecordedEnd {
 public:
  explicit RecordedEnd(TmuxSession& s) : s_(s) {}
  ~RecordedEnd();
  RecordedEnd(const RecordedEnd&) = delete;
  RecordedEnd& operator=(const RecordedEnd&) = delete;

 private:
  TmuxSession& s_;
};

bool HasFlag(const std::string& stty, const std::string& flag);
// The modes a shell needs back: line editing, echo, signals, CR to NL.
void ExpectSaneModes(const std::string& stty, const std::string& what);
// Modes exactly as before the game, the normal screen, the cursor shown,
// the mouse reporting to no one
// (tmux may show the game's last output a moment after the shell recorded
// the modes: the screen's are waited for).
void ExpectTerminalGivenBack(TmuxSession& s, const std::string& what);

}  // namespace zorp::test
