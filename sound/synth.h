// The tone synthesiser: a square wave like a PC speaker's, at a modest
// level, rendered sample by sample from tone spans on the clock. Nothing
// here touches a device; the audio output feeds its buffers from this.
//
// The wave keeps its phase from one tone to the next, and a tone coming
// out of or going into silence fades over a couple of milliseconds, so
// there are no clicks between notes. Touching tones follow one another
// without a fade. The square is band-limited (its edges are smoothed
// within one sample) so high notes do not alias into noise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/platform.h"

namespace zorp {

constexpr int kSampleRate = 48000;
constexpr double kVolume = 0.2;      // of full scale: a square is loud
constexpr double kRampSeconds = 0.002;

class SquareSynth {
 public:
  explicit SquareSynth(int sampleRate = kSampleRate, double volume = kVolume,
                       double rampSeconds = kRampSeconds);

  // The next sample with `hz` sounding (0, or a pitch the rate cannot
  // carry, is silence).
  int16_t Next(int hz);
  void Render(int hz, int16_t* out, size_t count);

  int rate() const { return rate_; }
  bool silent() const { return gain_ == 0.0; }  // nothing sounding or fading
  int16_t peak() const { return static_cast<int16_t>(amplitude_); }

 private:
  int rate_;
  double amplitude_;  // in sample units
  double rampStep_;   // gain change per sample
  double phase_ = 0;  // 0..1 through one cycle
  double gain_ = 0;   // 0..1 fade envelope
  int sounding_ = 0;  // the pitch heard, kept while a tone fades out
};

// The spans still to be heard, in order of their start. A span that
// starts inside another replaces it from its start on.
class ToneTrack {
 public:
  static constexpr size_t kMaxSpans = 4096;  // beyond this new spans are dropped

  bool Add(const ToneSpan& span);  // false: dropped
  // The pitch at time t (0 for silence); spans over before t are dropped,
  // so t must not go back.
  int ToneAt(double t);
  size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }

 private:
  std::deque<ToneSpan> spans_;
};

// Renders `count` samples, the first heard at track time t0. Returns the
// index of the first sample where a tone begins out of silence, or `count`.
size_t RenderTrack(ToneTrack& track, SquareSynth& synth, double t0, int16_t* out, size_t count);

}  // namespace zorp
