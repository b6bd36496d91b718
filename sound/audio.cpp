// The sound output: its own thread renders the tone spans into the ALSA
// device as a square wave, by their times on the monotonic clock.
//
// The device is never the clock. The writer keeps only a short lead of
// sound ahead of the monotonic clock (so a device that swallows samples
// faster than real time, such as the null device, cannot pull it ahead),
// and every span is heard a fixed latency after its start on the clock:
// long enough that a span handed over at its start is rendered whole,
// short enough (about 25 ms) not to be noticed. While a real device plays,
// a delay it reports beyond the writer's reckoning moves "heard at" later.
//
// The game only ever puts spans on a small locked queue; the thread takes
// them between chunks. After half a second of silence the device is
// stopped and the thread sleeps until the next span. Without a device, or
// when it fails at any moment, the output goes silent and says nothing
// (ALSA's own messages are switched off). The thread is stopped and joined
// by the destructor, or at exit for an output still open then, since the
// game leaves through std::exit.
#include "sound/audio.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "sound/synth.h"

#ifdef ZORP_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace zorp {

namespace {

constexpr unsigned kWantedBufferUs = 20000;  // the device buffer asked for
constexpr double kMaxLead = 0.020;           // sound kept ahead of the clock, at most
constexpr double kMargin = 0.005;            // spare time between a span's hand-over and its render
constexpr double kIdleAfter = 0.5;           // silence before the device is stopped
constexpr size_t kMaxPending = 4096;         // spans waiting for the thread
constexpr double kResync = 0.002;            // extra device delay tolerated before following it
constexpr int kFullTries = 100;              // 1 ms waits for room before a chunk is dropped

std::chrono::steady_clock::time_point ToSteady(double t) {
  double wait = std::clamp(t - MonotonicNow(), 0.0, 3600.0);
  return std::chrono::steady_clock::now() +
         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
             std::chrono::duration<double>(wait));
}

// ---- the device --------------------------------------------------------

#ifdef ZORP_HAVE_ALSA

// ALSA reports its troubles on standard error, over the game's screen.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

class Pcm {
 public:
  ~Pcm() { Close(); }

  // Opens and sets up the device: mono 16-bit at the synthesiser's rate,
  // starting as soon as one period is in.
  bool Open(const std::string& name, AudioStatus& status) {
    if (snd_pcm_open(&pcm_, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
      pcm_ = nullptr;
      return false;
    }
    snd_pcm_uframes_t buffer = 0, period = 0;
    if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                           kSampleRate, 1, kWantedBufferUs) < 0 ||
        snd_pcm_get_params(pcm_, &buffer, &period) < 0 || period == 0 || !StartEarly(period)) {
      Close();
      return false;
    }
    status.rate = kSampleRate;
    status.bufferFrames = buffer;
    status.periodFrames = period;
    return true;
  }

  // Writes the whole chunk; false when the device has failed for good.
  // A device with no room for a while costs the chunk, not the game.
  bool Write(const int16_t* data, size_t frames) {
    int tries = 0;
    while (frames > 0) {
      snd_pcm_sframes_t n = snd_pcm_writei(pcm_, data, frames);
      if (n >= 0) {
        data += n;
        frames -= static_cast<size_t>(n);
      } else if (n == -EAGAIN) {
        if (++tries > kFullTries) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      } else if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) {
        return false;
      }
    }
    return true;
  }

  // Seconds until the next frame written is heard, while the device runs.
  bool Delay(double& seconds) {
    snd_pcm_sframes_t frames = 0;
    if (snd_pcm_state(pcm_) != SND_PCM_STATE_RUNNING || snd_pcm_delay(pcm_, &frames) < 0) {
      return false;
    }
    seconds = static_cast<double>(frames) / kSampleRate;
    return true;
  }

  void Pause() { snd_pcm_drop(pcm_); }
  bool Resume() { return snd_pcm_prepare(pcm_) >= 0; }

  void Close() {
    if (!pcm_) return;
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
  }

 private:
  bool StartEarly(snd_pcm_uframes_t period) {
    snd_pcm_sw_params_t* sw = nullptr;
    snd_pcm_sw_params_alloca(&sw);
    return snd_pcm_sw_params_current(pcm_, sw) >= 0 &&
           snd_pcm_sw_params_set_start_threshold(pcm_, sw, period) >= 0 &&
           snd_pcm_sw_params_set_avail_min(pcm_, sw, period) >= 0 &&
           snd_pcm_sw_params(pcm_, sw) >= 0;
  }

  snd_pcm_t* pcm_ = nullptr;
};

void SilenceDeviceMessages() { snd_lib_error_set_handler(&QuietAlsa); }

#else  // built without ALSA: there is never a device

class Pcm {
 public:
  bool Open(const std::string&, AudioStatus&) { return false; }
  bool Write(const int16_t*, size_t) { return false; }
  bool Delay(double&) { return false; }
  void Pause() {}
  bool Resume() { return false; }
};

void SilenceDeviceMessages() {}

#endif

// ---- the output ---------------------------------------------------------

class Output;

// Outputs still open, stopped at exit: the game ends through std::exit,
// which never reaches the owner's destructor. The list itself is never
// freed, so an output left open at exit is still known, not lost.
std::mutex g_openMutex;
std::vector<Output*>& OpenOutputs() {
  static auto* open = new std::vector<Output*>;
  return *open;
}

void Unregister(Output* output) {
  std::lock_guard<std::mutex> lock(g_openMutex);
  auto& open = OpenOutputs();
  open.erase(std::remove(open.begin(), open.end(), output), open.end());
}

class Output : public SoundOutput {
 public:
  explicit Output(std::string device) : device_(std::move(device)) {}
  ~Output() override {
    Unregister(this);
    Stop();
  }

  // The thread is started with every signal blocked and keeps them so: a
  // signal to the game is always taken by the game's own thread, where the
  // terminal's handlers expect it (and may hold it off for a moment).
  void Start() {
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (...) {
      GoSilent();
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }

  void Schedule(const ToneSpan& span) override {
    if (dead_.load(std::memory_order_relaxed)) return;
    bool wake = false;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (pending_.size() >= kMaxPending) {
        ++status_.spansDropped;
        return;
      }
      pending_.push_back(span);
      wake = status_.idle;
    }
    if (wake) wake_.notify_one();
  }

  AudioStatus Status() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

 private:
  // The writer's position: when the next frame written will be heard.
  struct Timeline {
    double heardAt = 0;
    double lead = 0, latency = 0, period = 0;
    double lastAudible = 0;
  };

  void Run() {
    Pcm pcm;
    AudioStatus opened;
    if (!pcm.Open(device_, opened)) return GoSilent();
    Timeline line = Plan(opened);
    SquareSynth synth(kSampleRate);
    ToneTrack track;
    std::vector<int16_t> chunk(opened.periodFrames);
    while (WaitForTurn(line.heardAt - line.lead, track)) {
      if (track.empty() && synth.silent() && MonotonicNow() - line.lastAudible > kIdleAfter) {
        pcm.Pause();
        if (!WaitForSpans() || !pcm.Resume()) break;
        line.heardAt = line.lastAudible = MonotonicNow();
        continue;
      }
      double startsAt = line.heardAt;
      size_t onset = RenderTrack(track, synth, startsAt - line.latency, chunk.data(), chunk.size());
      if (!pcm.Write(chunk.data(), chunk.size())) return GoSilent();
      Advance(pcm, line, synth, chunk.size());
      Record(line, chunk.size(), onset < chunk.size() ? startsAt + onset / double(kSampleRate) : -1);
    }
    if (stop_requested()) return;
    GoSilent();
  }

  Timeline Plan(AudioStatus& opened) {
    Timeline line;
    line.period = static_cast<double>(opened.periodFrames) / kSampleRate;
    double buffer = static_cast<double>(opened.bufferFrames) / kSampleRate;
    line.lead = std::clamp(buffer - line.period, line.period, kMaxLead);
    line.latency = line.lead + line.period + kMargin;
    line.heardAt = line.lastAudible = MonotonicNow();
    opened.opened = true;
    opened.lead = line.lead;
    opened.latency = line.latency;
    std::lock_guard<std::mutex> lock(mutex_);
    opened.spansDropped = status_.spansDropped;
    status_ = opened;
    return line;
  }

  // Moves the writer on by one chunk, on the clock. A device that holds
  // more than the writer thinks (it plays slower than the clock, or keeps
  // a deeper buffer) pushes "heard at" later; one that seems to hold less
  // is not believed, since a device that swallows everything at once
  // would otherwise pull the writer ahead of time. Never behind the clock.
  void Advance(Pcm& pcm, Timeline& line, const SquareSynth& synth, size_t frames) {
    line.heardAt += static_cast<double>(frames) / kSampleRate;
    double now = MonotonicNow(), delay = 0;
    if (!synth.silent()) line.lastAudible = now;
    if (pcm.Delay(delay)) {
      if (now + delay - line.heardAt > kResync) line.heardAt = now + delay;
      std::lock_guard<std::mutex> lock(mutex_);
      status_.deviceDelay = delay;
    }
    line.heardAt = std::max(line.heardAt, now);
  }

  void Record(const Timeline& line, size_t frames, double onsetHeard) {
    double now = MonotonicNow();
    std::lock_guard<std::mutex> lock(mutex_);
    status_.framesWritten += static_cast<long long>(frames);
    status_.maxAhead = std::max(status_.maxAhead, line.heardAt - now);
    if (onsetHeard >= 0) {
      status_.onsetWritten = now;
      status_.onsetHeard = onsetHeard;
    }
  }

  // Sleeps until time t or a stop; then takes the spans handed over.
  bool WaitForTurn(double t, ToneTrack& track) {
    std::deque<ToneSpan> taken;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_until(lock, ToSteady(t), [this] { return stop_; });
      if (stop_) return false;
      taken.swap(pending_);
    }
    long long dropped = 0;
    for (const ToneSpan& span : taken) dropped += track.Add(span) ? 0 : 1;
    if (dropped) {
      std::lock_guard<std::mutex> lock(mutex_);
      status_.spansDropped += dropped;
    }
    return true;
  }

  // With nothing to play: sleeps until a span comes or a stop.
  bool WaitForSpans() {
    std::unique_lock<std::mutex> lock(mutex_);
    status_.idle = true;
    wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
    status_.idle = false;
    return !stop_;
  }

  bool stop_requested() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_;
  }

  void GoSilent() {
    dead_.store(true, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(mutex_);
    status_.failed = true;
    status_.idle = false;
    pending_.clear();
  }

  std::string device_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<ToneSpan> pending_;
  bool stop_ = false;
  std::atomic<bool> dead_{false};
  AudioStatus status_;
  std::thread thread_;
};

void StopOpenOutputs() {
  std::vector<Output*> open;
  {
    std::lock_guard<std::mutex> lock(g_openMutex);
    open = OpenOutputs();
  }
  for (Output* output : open) output->Stop();
}

}  // namespace

std::unique_ptr<SoundOutput> OpenSound(const std::string& device) {
  static std::once_flag once;
  std::call_once(once, [] {
    SilenceDeviceMessages();
    std::atexit(StopOpenOutputs);
  });
  auto output = std::make_unique<Output>(device);
  {
    std::lock_guard<std::mutex> lock(g_openMutex);
    OpenOutputs().push_back(output.get());
  }
  output->Start();
  return output;
}

std::unique_ptr<AudioOut> OpenAudio() { return OpenSound("default"); }

}  // namespace zorp
