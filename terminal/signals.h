// The signals that concern the terminal, and what their handlers share with
// the program. Every signal whose default action ends the program is
// caught, so that no way out leaves the terminal raw (the table in
// signals.cpp says what each one does). Quit signals and the job-control
// ones are only noted, with a byte written to a wake-up pipe that the key
// reader polls beside the terminal; the curses work happens there. A signal
// that cannot wait restores the terminal itself by the emergency route
// (only tcsetattr and write, and never a wait), then lets the signal end
// the game.
#pragma once

#include <signal.h>

#include <functional>
#include <string>

namespace zorp {

// Set by the handlers, read and cleared by the terminal (async-signal-safe).
extern volatile sig_atomic_t g_live;        // the terminal is in the game's modes
extern volatile sig_atomic_t g_quitSignal;  // SIGTERM/HUP/INT/QUIT received
extern volatile sig_atomic_t g_stopAsked;   // SIGTSTP received
extern volatile sig_atomic_t g_continued;   // SIGCONT received
extern volatile sig_atomic_t g_resized;     // SIGWINCH received

bool OpenWakePipe();
int WakeFd();  // the reading end, to poll beside the terminal
void DrainWakePipe();

// The user's tty modes, from the first of the descriptors that has them.
void SaveTtyModes(int firstFd, int secondFd);
// A second, non-blocking way to the terminal on `ttyFd`, for the emergency
// route only (the game's own descriptor stays blocking).
void OpenUrgentOutput(int ttyFd);
// What to send to the terminal when a signal must restore it at once.
void SetResetText(const std::string& text);

void InstallHandlers();  // before the terminal is set up
void RemoveHandlers();   // the handlers the game was started with, again

// From here on the game is giving the terminal back: a quit signal now
// ends it at once.
void BeginLeaving();
// Ends the game by the quit signal `sig` (the key reader serving it), the
// terminal given back by `restore` (the usual way, which may wait on
// output). A terminal that stopped reading must not hold the game: when it
// takes no output now the emergency route gives it back at once; and a
// watchdog set off by the signal itself ends the game by the emergency
// route a second after the signal, if the key reader is held that long.
[[noreturn]] void QuitBy(int sig, const std::function<void()>& restore);

// A kept game is being saved on its way out: the watchdog waits until
// QuitBy sets it again, and while a QuitSignalsHeld lives the quit signals
// (and the watchdog's alarm) wait too, so that no signal cuts a save mid-write.
void HoldWatchdog();
class QuitSignalsHeld {
 public:
  QuitSignalsHeld();
  ~QuitSignalsHeld();
  QuitSignalsHeld(const QuitSignalsHeld&) = delete;
  QuitSignalsHeld& operator=(const QuitSignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// A file written under a temporary name until a rename puts it in place:
// a signal that ends the game meanwhile removes it (the name is kept in a
// fixed buffer for the handlers). One at a time; forgotten once renamed or
// removed.
void NoteHalfWritten(const std::string& path);
void ForgetHalfWritten();

// Every catchable signal held while it lives, so that a handler never runs
// between two steps that belong together (a file made, and its name noted).
// The game's other threads block signals for good (sound/audio.cpp), so a
// held signal waits for this thread instead of going to another.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Whether a stop could be undone: some process of the game's session
// outside its process group (a shell with job control) can continue it.
// False for an orphaned process group (the game as a tmux pane's own
// command, or under a shell without job control), where the system drops
// a stop signal's default action anyway. The game's own line of parents
// is asked (past the first, through /proc).
bool StopCanBeUndone();
// Stops the game as SIGTSTP's default action does; returns once it goes
// on, its own handler in place again.
void StopHere();

// Ends the program by `sig` with its default action (a half-written file
// removed first).
[[noreturn]] void DieBy(int sig);
// The terminal given back by the emergency route, then DieBy(sig).
[[noreturn]] void EndAtOnce(int sig);

}  // namespace zorp
