// The scripted, virtual-time platform for tests.
#include "platform/headless.h"

#include <algorithm>
#include <cmath>

namespace zorp {

LocalTime VirtualClock::Local() {
  LocalTime t = start;
  // The virtual clock starts at 1000, so now_ - 1000 is the time that has passed since `start`.
  // The sum wraps at midnight: a start of 23:59:59 and 2 seconds passed give 86401, which becomes
  // 1, or 00:00:01.
  double secs = t.hour * 3600 + t.minute * 60 + t.second + (now_ - 1000.0);
  secs = std::fmod(std::max(secs, 0.0), 86400.0);
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>((secs - t.hour * 3600) / 60);
  t.second = secs - t.hour * 3600 - t.minute * 60;
  return t;
}

ScriptedKeys& ScriptedKeys::Press(int code) {
  script_.push_back({code, pendingDelay_, 0});
  pendingDelay_ = -1;
  return *this;
}

ScriptedKeys& ScriptedKeys::Mouse(const Click& click) {
  script_.push_back({click, pendingDelay_, 0});
  pendingDelay_ = -1;
  return *this;
}

// A pending pause goes to the press alone; the release is untimed and waits for the next read that
// wants a key.
ScriptedKeys& ScriptedKeys::LeftClick(int row, int col) {
  Mouse({Button::kLeft, ClickKind::kPress, row, col});
  return Mouse({Button::kLeft, ClickKind::kRelease, row, col});
}

ScriptedKeys& ScriptedKeys::Type(const std::string& text) {
  for (unsigned char c : text) Press(c);
  return *this;
}

ScriptedKeys& ScriptedKeys::Pause(double seconds) {
  // The max lifts the untimed mark of -1 to 0 first, so Pause(1) then Pause(2) gives 3 seconds.
  pendingDelay_ = std::max(0.0, pendingDelay_) + seconds;
  return *this;
}

InputEvent ScriptedKeys::Read(double deadline, bool wanted) {
  if (script_.empty()) {
    if (deadline == kForever) throw ScriptExhausted{clock_.Now()};
    clock_.Set(std::max(clock_.Now(), deadline));
    return {};
  }
  Entry& head = script_.front();
  // The delay counts from the first read that finds this entry at the head. headTimed_ keeps later
  // reads from starting it again.
  if (head.delay >= 0 && !headTimed_) {
    head.at = clock_.Now() + head.delay;
    headTimed_ = true;
  }
  // A timed entry ignores `wanted` and needs only to fall due by the deadline; an untimed one
  // ignores the deadline.
  bool ready = head.delay >= 0 ? head.at <= deadline : wanted;
  if (!ready) {
    if (deadline == kForever) throw ScriptExhausted{clock_.Now()};
    clock_.Set(std::max(clock_.Now(), deadline));
    return {};
  }
  if (head.delay >= 0) clock_.Set(std::max(clock_.Now(), head.at));
  InputEvent event = head.event;
  script_.pop_front();
  headTimed_ = false;
  return event;
}

void RecordingDisplay::Present(const Console& console) {
  if (console.generation() == lastGeneration_) return;
  lastGeneration_ = console.generation();
  shown = console.page(console.shown());
  ++presents;
}

// The platform gets pointers to the members, so the destructor uninstalls them in its body, before
// they are destroyed.
Headless::Headless() { InstallPlatform({&display, &keys, &clock, &audio}); }
Headless::~Headless() { InstallPlatform({}); }

}  // namespace zorp
