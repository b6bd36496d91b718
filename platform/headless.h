// The test platform: a virtual clock that moves only when the program waits,
// a scripted keyboard and mouse, a display that records what was shown, and a silent
// audio output that records what would have sounded. A whole game runs on
// it in milliseconds.
//
// Script semantics: an untimed key is pressed the moment the program next
// reads a key; a key after Pause(s) is pressed s seconds (virtual) after the
// key before it was taken, and then reaches even a wait that only waits out
// time (so a function key can land mid-throw). A key read with nothing left
// in the script fails the test by throwing ScriptExhausted. A click is
// scripted as a key is, and arrives the same way.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/platform.h"

namespace zorp {

struct ScriptExhausted {
  double at;  // virtual time of the read that found nothing
};

class VirtualClock : public Clock {
 public:
  double Now() override { return now_; }
  LocalTime Local() override;
  void Advance(double seconds) { now_ += seconds; }
  void Set(double t) { now_ = t; }
  LocalTime start;  // wall-clock reading at virtual time 0

 private:
  double now_ = 1000.0;  // away from 0 so nothing relies on it
};

class ScriptedKeys : public KeyInput {
 public:
  explicit ScriptedKeys(VirtualClock& clock) : clock_(clock) {}
  InputEvent Read(double deadline, bool wanted) override;

  ScriptedKeys& Press(int code);
  ScriptedKeys& Mouse(const Click& click);       // one report
  ScriptedKeys& LeftClick(int row, int col);     // a left press and its release
  ScriptedKeys& Type(const std::string& text);  // each byte a key
  ScriptedKeys& Pause(double seconds);           // delays the next key
  bool empty() const { return script_.empty(); }
  size_t left() const { return script_.size(); }
  void clear() { script_.clear(); }

 private:
  struct Entry {
    InputEvent event;
    double delay;  // < 0: untimed
    double at;     // set when it becomes the next key
  };
  VirtualClock& clock_;
  std::deque<Entry> script_;
  double pendingDelay_ = -1;
  bool headTimed_ = false;
};

class RecordingDisplay : public Display {
 public:
  void Present(const Console& console) override;
  Page shown;         // the last page presented
  int presents = 0;   // how many presentations changed something
 private:
  uint64_t lastGeneration_ = ~0ull;
};

class SilentAudio : public AudioOut {
 public:
  void Schedule(const ToneSpan& span) override { spans.push_back(span); }
  std::vector<ToneSpan> spans;
};

// Everything at once, installed on construction and removed on destruction.
class Headless {
 public:
  Headless();
  ~Headless();
  VirtualClock clock;
  ScriptedKeys keys{clock};
  RecordingDisplay display;
  SilentAudio audio;
};

}  // namespace zorp
