// Reading keys and clicks and waiting, with the hot keys F1-F10 woven in.
//
// Every wait of the game comes through here: a key read, a poll, a timed
// wait, a music wait. Each first shows the console's shown page, then blocks
// on the key input with a deadline. A press of a function key whose hot key
// is on never reaches the caller: its action runs right there, nested, and
// the wait carries on afterwards. Ordinary keys that arrive while the game
// is only waiting out time are kept, in order, for the next key read.
//
// Clicks come in their turn among the keys, kept alike while the game only
// waits. A key read maps a click against the screen shown when it reads it
// (clickmap.h): a left press on what acts as a key gives that key (a
// function key's name runs its hot key), and every other click is
// dropped. Waits for any key take a button press on the page as that key,
// and nothing more. Releases, drags and clicks off
// the page never reach anything.
#pragma once

#include <functional>

#include "platform/platform.h"

namespace zorp {

class Console;
Console& TheConsole();

int GetKeyNoWait();          // next key, or 0 at once
int WaitKey();               // blocks for a key
void WaitAnyKey();           // blocks for a key or a button press and drops it
// Blocks for a key or a click of a window that reads its own clicks (a
// button press or the wheel, on the page), for TargetOf to place.
InputEvent WaitInput();
void WaitUntil(double deadline);  // waits out time; keys are kept for later
int WaitKeyUntil(double deadline);  // a key, or 0 once the deadline has passed
// A pause that any key or button press ends early: whether one did.
bool WaitAnyKeyUntil(double deadline);
// Waits out time with the hot keys switched off and every key, typed before
// or meanwhile, dropped: nothing the player presses can lengthen it or act
// later (the program's last moments).
void WaitOutIgnoringKeys(double deadline);

// Hot keys all on (which also lifts a running key's suspension) or all off.
enum class HotKeyState { kOff, kOn };
void HotKeys(HotKeyState state);
void BindHotKey(int n, std::function<void()> action);  // n = 1..10
bool HotKeyOn(int n);
// Runs function key n's action as a press of the key would, when it is on.
void PressHotKey(int n);

// Drops the type-ahead, the bindings and the hot-key state (tests).
void ResetKeyboard();

// The bounded type-ahead: a huge paste cannot exhaust memory.
constexpr size_t kTypeAhead = 64;

// Shows the console's shown page now (the terminal skips it if nothing changed).
void PresentScreen();

}  // namespace zorp
