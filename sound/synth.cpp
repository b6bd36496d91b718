// Square-wave synthesis and the span track behind it.
#include "sound/synth.h"

#include <algorithm>
#include <cmath>

namespace zorp {

namespace {

// The band-limiting correction around an edge of the square (polynomial
// band-limited step): t is the phase since the edge, dt the phase step.
double EdgeCorrection(double t, double dt) {
  // Just after an edge t is rescaled to 0..1 and the correction runs from -1 at the edge to 0 one
  // phase step later, so a wave of 1 starts from 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

// With the defaults a fade takes 0.002 * 48000 = 96 samples; the floor of 1 sample keeps a zero
// ramp from dividing by zero.
SquareSynth::SquareSynth(int sampleRate, double volume, double rampSeconds)
    : rate_(sampleRate),
      amplitude_(std::clamp(volume, 0.0, 1.0) * 32767.0),
      rampStep_(1.0 / std::max(1.0, rampSeconds * sampleRate)) {}

int16_t SquareSynth::Next(int hz) {
  bool audible = hz > 0 && 2 * hz < rate_;
  if (audible) sounding_ = hz;  // a tone after a tone keeps the phase
  gain_ = audible ? std::min(1.0, gain_ + rampStep_) : std::max(0.0, gain_ - rampStep_);
  if (gain_ == 0.0) {
    sounding_ = 0;
    return 0;
  }
  double dt = static_cast<double>(sounding_) / rate_;
  double wave = phase_ < 0.5 ? 1.0 : -1.0;
  wave += EdgeCorrection(phase_, dt);
  // The falling edge lies half a cycle on, hence the shifted phase and the opposite sign.
  wave -= EdgeCorrection(std::fmod(phase_ + 0.5, 1.0), dt);
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  double value = std::clamp(wave, -1.0, 1.0) * gain_ * amplitude_;
  return static_cast<int16_t>(std::lround(value));
}

void SquareSynth::Render(int hz, int16_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = Next(hz);
}

bool ToneTrack::Add(const ToneSpan& span) {
  if (!(span.duration > 0) || spans_.size() >= kMaxSpans) return false;
  if (spans_.empty() || span.start >= spans_.back().start) {
    spans_.push_back(span);
    return true;
  }
  // upper_bound places a span after those with an equal start, so the last one added wins in
  // ToneAt.
  auto at = std::upper_bound(spans_.begin(), spans_.end(), span.start,
                             [](double t, const ToneSpan& s) { return t < s.start; });
  spans_.insert(at, span);
  return true;
}

int ToneTrack::ToneAt(double t) {
  // Only the front is dropped; a finished span behind a longer one stays and is passed over by the
  // end test below.
  while (!spans_.empty() && spans_.front().start + spans_.front().duration <= t) {
    spans_.pop_front();
  }
  int hz = 0;
  for (const ToneSpan& s : spans_) {
    if (s.start > t) break;
    if (t < s.start + s.duration) hz = s.hz;  // the later start wins
  }
  return hz;
}

size_t RenderTrack(ToneTrack& track, SquareSynth& synth, double t0, int16_t* out, size_t count) {
  const double step = 1.0 / synth.rate();
  size_t onset = count;
  for (size_t i = 0; i < count; ++i) {
    // A tone that returns during a fade-out is no onset, since the gain has not yet reached 0.
    bool wasSilent = synth.silent();
    out[i] = synth.Next(track.ToneAt(t0 + i * step));
    if (onset == count && wasSilent && !synth.silent()) onset = i;
  }
  return onset;
}

}  // namespace zorp
