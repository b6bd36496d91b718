// The outside world as the game sees it: a display that shows the console's
// shown page, a source of key codes and mouse clicks, a clock, and an audio
// output. Each has
// a real implementation (terminal.cpp, clock.cpp, audio.cpp) and a test one
// (headless.h), and the game reaches whichever is installed through Sys().
//
// Time is one double of seconds on a monotonic clock; every wait is a
// deadline on that clock, never a busy loop.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "base/localtime.h"  // the clock's reading, for seeding and the notice boxes

namespace zorp {

class Console;

constexpr double kForever = std::numeric_limits<double>::infinity();

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;  // monotonic seconds
  virtual LocalTime Local() = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // Makes the terminal show the console's shown page and cursor.
  virtual void Present(const Console& console) = 0;
  // Puts the terminal back as the user had it; safe to call more than once.
  virtual void Restore() {}
};

// The mouse's buttons as a click reports them; kNone for a report without
// one (a release in the legacy form, a move).
enum class Button : uint8_t { kNone, kLeft, kMiddle, kRight, kWheelUp, kWheelDown, kOther };
enum class ClickKind : uint8_t { kPress, kRelease, kDrag };

// One mouse report, at a cell of the screen counted from (1, 1) at the top
// left: rows beyond 25 or columns beyond 80 are off the game's page. A
// click is never a key code, so no key handler can take it for one.
struct Click {
  Button button = Button::kLeft;
  ClickKind kind = ClickKind::kPress;
  int row = 0, col = 0;
  bool shift = false, alt = false, ctrl = false;
  bool operator==(const Click&) const = default;
  bool LeftPress() const { return button == Button::kLeft && kind == ClickKind::kPress; }
  // A press of one of the three buttons (not the wheel): what any-key windows take.
  bool ButtonPress() const {
    return kind == ClickKind::kPress &&
           (button == Button::kLeft || button == Button::kMiddle || button == Button::kRight);
  }
};

// What one read gives: a key code, a click, or nothing (the deadline passed).
struct InputEvent {
  int key = 0;                 // a key code (> 0), or 0
  std::optional<Click> click;  // set for a click (key is then 0)
  InputEvent() = default;
  InputEvent(int code) : key(code) {}  // NOLINT: a key code is an event
  InputEvent(const Click& c) : click(c) {}  // NOLINT
  bool empty() const { return key == 0 && !click; }
  bool operator==(const InputEvent&) const = default;
};

// Result of a key read: a key code (> 0) or a click, nothing when the
// deadline passed.
class KeyInput {
 public:
  virtual ~KeyInput() = default;
  // Blocks until a key press, a click or the deadline (monotonic seconds, kForever
  // for none). `wanted` tells whether the caller is about to consume a key
  // (a key read) or only waiting out time (music, timed waits); the real
  // terminal ignores it, the scripted one delivers untimed keys only to
  // readers that want them. When input has ended for good, the game ends
  // through ExitProgram and this never returns.
  virtual InputEvent Read(double deadline, bool wanted) = 0;
};

// One stretch of the sound queue: a tone (hz > 0) or silence from `start`
// for `duration` seconds, on the monotonic clock.
struct ToneSpan {
  double start = 0;
  double duration = 0;
  int hz = 0;
};

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void Schedule(const ToneSpan& span) = 0;
};

struct Platform {
  Display* display = nullptr;
  KeyInput* keys = nullptr;
  Clock* clock = nullptr;
  AudioOut* audio = nullptr;
};

void InstallPlatform(const Platform& platform);
Platform& Sys();

// Ends the program: restores the terminal and exits with `status`. Tests
// install a handler that throws ProgramExit instead, so a quit or a fatal
// page error inside a scripted game ends the test's run, not the process.
struct ProgramExit {
  int status;
};
using ExitHandler = void (*)(int status);  // must not return
void SetExitHandler(ExitHandler handler);
bool ExitHandlerInstalled();
// `message`, when given, goes to standard error once the terminal is back.
[[noreturn]] void ExitProgram(int status, const std::string& message = "");

// A way out the player did not choose (a quit signal, the end of input, a
// read error, no page left for a window) while a game that can be kept is
// in play: the key read or the wait that found it hands it to the game's
// keeper, which saves the game and ends the program as it would have ended.
// This runs in the game's own flow, never in a signal handler.
struct GameLeaving {
  int signal = 0;  // the quit signal the program ends by; 0: by `status`
  int status = 1;
  std::string message;  // for standard error once the terminal is back
};
using GameKeeper = void (*)(const GameLeaving& leaving);  // must not return

// While one lives, the ways out above go to `keeper`.
class KeepingGame {
 public:
  explicit KeepingGame(GameKeeper keeper);
  ~KeepingGame();
  KeepingGame(const KeepingGame&) = delete;
  KeepingGame& operator=(const KeepingGame&) = delete;
  static bool active();

 private:
  GameKeeper was_;
};

// Ends the program as ExitProgram does, or, while a game is kept, through
// its keeper.
[[noreturn]] void LeaveProgram(int status, const std::string& message);
// The quit signal `sig` ends a kept game: through its keeper (only while
// one is active).
[[noreturn]] void LeaveBySignal(int sig);

}  // namespace zorp
