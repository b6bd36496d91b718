// Real-time figures of the music service and the sound output:
// - the dice throw's pace: 60 foreground calls of the throw note (and of
//   its rest, as played with the sound off) on the real monotonic clock
//   must take 60 x 240/2540 s = 5.669 s in total, each call returning
//   within 1 ms of its place on the grid; reported as the total error and
//   the p50/p99/max of the per-call deviation, with silent audio and with
//   the sound output on ALSA's null device;
// - the sound output's latency from queueing a tone to the device and to
//   its sound, with the buffer and period the device granted (the null
//   device here; "default" too when this machine has one); every tone
//   must reach the device before its time to be heard;
// - what rendering one second of sound costs the output's thread.
// A run that misses a target reports it as an error.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sound/audio.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "sound/music.h"
#include "sound/synth.h"

namespace {

using namespace zorp;

// No keys ever: a read sleeps to its deadline on the monotonic clock.
class NoKeys : public KeyInput {
 public:
  InputEvent Read(double deadline, bool) override {
    if (deadline == kForever) std::abort();  // nothing in here reads keys
    timespec ts{};
    double whole = std::floor(deadline);
    ts.tv_sec = static_cast<time_t>(whole);
    ts.tv_nsec = static_cast<long>((deadline - whole) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
    }
    return 0;
  }
};

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(std::ceil(p * v.size())) - 1;
  return v[std::min(i, v.size() - 1)];
}

// 60 calls of a throw string; range(0): 0 silent audio, 1 the null device;
// range(1): 0 the note, 1 the rest.
void BM_ThrowPace(benchmark::State& state) {
  const std::string text = state.range(1) == 0 ? "MFT254 o1 L10 G+" : "MFT254 o1 L10 N0";
  constexpr int kCalls = 60;
  const double note = 240.0 / 2540.0;
  SystemClock clock;
  NoKeys keys;
  SilentAudio silent;
  std::unique_ptr<SoundOutput> device;
  AudioOut* audio = &silent;
  if (state.range(0) == 1) {
    device = OpenSound("null");
    audio = device.get();
  }
  InstallPlatform({nullptr, &keys, &clock, audio});
  std::vector<double> deviation;
  double total = 0;
  for (auto _ : state) {
    ResetMusic();
    deviation.clear();
    const double t0 = clock.Now();
    for (int k = 1; k <= kCalls; ++k) {
      PlayMusic(text);
      deviation.push_back(std::fabs(clock.Now() - (t0 + k * note)));
    }
    total = clock.Now() - t0;
    state.SetIterationTime(total);
  }
  InstallPlatform({});
  const double p50 = Percentile(deviation, 0.50), p99 = Percentile(deviation, 0.99);
  const double worst = *std::max_element(deviation.begin(), deviation.end());
  state.counters["total_s"] = total;
  state.counters["total_err_ms"] = (total - kCalls * note) * 1e3;
  state.counters["p50_us"] = p50 * 1e6;
  state.counters["p99_us"] = p99 * 1e6;
  state.counters["max_us"] = worst * 1e6;
  if (std::fabs(total - kCalls * note) > 0.001 || worst > 0.001) {
    state.SkipWithError("throw pace off by more than 1 ms");
  }
}
BENCHMARK(BM_ThrowPace)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"null_device", "rest"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// A short tone every 100 ms, 20 times; for each, the time from queueing
// to its first samples reaching the device and to their being heard.
void BM_AudioLatency(benchmark::State& state, const char* device) {
  std::unique_ptr<SoundOutput> out = OpenSound(device);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  AudioStatus s = out->Status();
  if (!s.opened) {
    for (auto _ : state) {
    }
    state.SkipWithError("no such device on this machine");
    return;
  }
  std::vector<double> toDevice, toSound;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      const double queued = MonotonicNow();
      out->Schedule({queued, 0.03, 440});
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      s = out->Status();
      if (s.onsetHeard > queued) {
        toDevice.push_back(s.onsetWritten - queued);
        toSound.push_back(s.onsetHeard - queued);
      }
    }
  }
  if (toSound.empty()) {
    state.SkipWithError("no tone was rendered");
    return;
  }
  state.counters["buffer_frames"] = static_cast<double>(s.bufferFrames);
  state.counters["period_frames"] = static_cast<double>(s.periodFrames);
  state.counters["rate"] = s.rate;
  state.counters["lead_ms"] = s.lead * 1e3;
  state.counters["planned_latency_ms"] = s.latency * 1e3;
  state.counters["device_delay_ms"] = s.deviceDelay < 0 ? -1 : s.deviceDelay * 1e3;
  state.counters["max_ahead_ms"] = s.maxAhead * 1e3;
  state.counters["to_device_p50_ms"] = Percentile(toDevice, 0.5) * 1e3;
  state.counters["to_device_max_ms"] = Percentile(toDevice, 1.0) * 1e3;
  state.counters["to_sound_p50_ms"] = Percentile(toSound, 0.5) * 1e3;
  state.counters["to_sound_max_ms"] = Percentile(toSound, 1.0) * 1e3;
  int late = 0;  // onsets that reached the device only after their time to be heard
  for (size_t i = 0; i < toSound.size(); ++i) late += toDevice[i] >= toSound[i];
  state.counters["late_onsets"] = late;
  if (Percentile(toSound, 1.0) >= 0.050) state.SkipWithError("latency 50 ms or more");
  if (late > 0) state.SkipWithError("a tone reached the device after its time to be heard");
}
BENCHMARK_CAPTURE(BM_AudioLatency, null, "null")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AudioLatency, default, "default")->Iterations(1)->Unit(benchmark::kMillisecond);

// One second of the ZORP! tune's G rendered from the track.
void BM_RenderSecond(benchmark::State& state) {
  std::vector<int16_t> out(kSampleRate);
  for (auto _ : state) {
    ToneTrack track;
    track.Add({0.0, 1.0, 392});
    SquareSynth synth;
    RenderTrack(track, synth, 0.0, out.data(), out.size());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_RenderSecond)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
