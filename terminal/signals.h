// The signals that concern the terminal, and what their handlers share with
// the program. Handlers only note a signal and write a byte to a wake-up
// pipe that the key reader polls beside the terminal; the curses work
// happens there. A fatal signal cannot wait: its handler writes the reset
// strings and the saved tty modes itself, then lets the signal end the game.
#pragma once

#include <signal.h>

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
// What to send to the terminal when a signal must restore it at once.
void SetResetText(const std::string& text);

void InstallHandlers();  // before the terminal is set up
void RemoveHandlers();   // the handlers the game was started with, again
// Ends the program by `sig` with its default action.
[[noreturn]] void DieBy(int sig);

}  // namespace zorp
