// The real audio output: a square wave on the sound device, played beside
// the game; silent (with the same timing) when there is no device.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace zorp {

std::unique_ptr<AudioOut> OpenAudio();

// What the sound output is doing, for the benchmarks and tests.
struct AudioStatus {
  bool opened = false;  // a device was opened and set up
  bool failed = false;  // no device, or it failed: silent from then on
  bool idle = false;    // nothing to play: the device is stopped until a span comes
  unsigned rate = 0;    // frames a second
  unsigned long bufferFrames = 0, periodFrames = 0;  // as the device granted them
  double latency = 0;   // seconds from a span's start on the clock to its sound
  double lead = 0;      // how far ahead of the clock the writer keeps the device
  long long framesWritten = 0;
  long long spansDropped = 0;
  double maxAhead = 0;     // the furthest the written sound ever reached past the clock
  double deviceDelay = -1; // last snd_pcm_delay in seconds while running (-1: never)
  // The last tone that began out of silence: when its first samples went
  // to the device and when they are to be heard, on the monotonic clock.
  double onsetWritten = -1, onsetHeard = -1;
};

class SoundOutput : public AudioOut {
 public:
  virtual AudioStatus Status() const = 0;
};

// Opens the named ALSA device ("default" for OpenAudio). Opening happens on
// the output's own thread, so this returns at once; a missing device just
// leaves the output silent, and nothing is ever printed.
std::unique_ptr<SoundOutput> OpenSound(const std::string& device);

}  // namespace zorp
