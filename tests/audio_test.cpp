// The sound output on ALSA's null device (which takes samples as fast as
// they come) and on a device that does not exist: it must keep to the
// clock, never print, bound its queue, sleep when idle and let the program
// exit with its thread running.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <vector>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/clock.h"
#include "sound/audio.h"
#include "support/tempdir.h"

namespace zorp {
namespace {

// Waits (a few milliseconds at a time) until the output's status passes
// `done`; returns the status seen last. The deadline is far beyond what a
// busy machine needs: a wait ends as soon as its condition holds.
AudioStatus WaitFor(const SoundOutput& out, const std::function<bool(const AudioStatus&)>& done) {
  const double until = MonotonicNow() + 30.0;
  AudioStatus s = out.Status();
  while (!done(s) && MonotonicNow() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    s = out.Status();
  }
  return s;
}

#ifdef ZORP_HAVE_ALSA

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

TEST(SoundOutput, AMissingDeviceLeavesItSilentAndSaysNothing) {
  testing::internal::CaptureStderr();
  {
    std::unique_ptr<SoundOutput> out = OpenSound("zorp_no_such_device");
    out->Schedule({MonotonicNow(), 0.1, 440});
    AudioStatus s = WaitFor(*out, [](const AudioStatus& st) { return st.failed; });
    EXPECT_TRUE(s.failed);
    EXPECT_FALSE(s.opened);
    out->Schedule({MonotonicNow(), 0.1, 440});  // taken and dropped
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(SoundOutput, TheWriterKeepsToTheClockOnADeviceThatSwallowsEverything) {
  const double opened = MonotonicNow();
  std::unique_ptr<SoundOutput> out = OpenSound("null");
  const double start = MonotonicNow();
  out->Schedule({start, 0.3, 440});
  AudioStatus s = WaitFor(*out, [](const AudioStatus& st) { return st.onsetHeard > 0; });
  ASSERT_TRUE(s.opened);
  Sleep(0.3);
  s = out->Status();
  const double elapsed = MonotonicNow() - opened;
  EXPECT_FALSE(s.failed);
  EXPECT_GT(s.framesWritten, 0);
  // never more sound written than the clock has run, plus the lead and a chunk
  const double written = static_cast<double>(s.framesWritten) / s.rate;
  const double chunk = static_cast<double>(s.periodFrames) / s.rate;
  EXPECT_LE(written, elapsed + s.lead + chunk + 0.001);
  EXPECT_LE(s.maxAhead, s.lead + chunk + 0.001);
  // the tone is heard a fixed latency after its start, never before; that
  // it reaches the device ahead of then holds only while the writer gets
  // the processor in time, so it is a figure of bench/music_bench.cpp
  EXPECT_GE(s.onsetHeard, start + s.latency - 1.0 / s.rate);
}

TEST(SoundOutput, ItSleepsWhenIdleAndWakesForTheNextSpan) {
  std::unique_ptr<SoundOutput> out = OpenSound("null");
  out->Schedule({MonotonicNow(), 0.05, 440});
  AudioStatus s = WaitFor(*out, [](const AudioStatus& st) { return st.idle; });
  ASSERT_TRUE(s.idle);
  Sleep(0.05);
  EXPECT_EQ(out->Status().framesWritten, s.framesWritten);  // nothing written while idle

  // long enough that it cannot have gone idle again by the time the onset is seen
  const double start = MonotonicNow();
  out->Schedule({start, 2.0, 440});
  AudioStatus again = WaitFor(*out, [&](const AudioStatus& st) { return st.onsetHeard > start; });
  EXPECT_FALSE(again.idle);
  EXPECT_GT(again.framesWritten, s.framesWritten);
  EXPECT_GE(again.onsetHeard, start + again.latency - 1.0 / again.rate);
}

TEST(SoundOutput, AFloodOfSpansIsBoundedNotBlocking) {
  std::unique_ptr<SoundOutput> out = OpenSound("null");
  ASSERT_TRUE(WaitFor(*out, [](const AudioStatus& st) { return st.framesWritten > 0; }).opened);
  const double start = MonotonicNow() + 1.0;  // all in the future: none is over yet
  constexpr int kFlood = 20000;
  for (int i = 0; i < kFlood; ++i) out->Schedule({start + i * 0.01, 0.01, 440});
  const long long frames = out->Status().framesWritten;
  AudioStatus s = WaitFor(*out, [&](const AudioStatus& st) { return st.framesWritten > frames; });
  // whatever the split between the hand-over queue and the track, at most
  // one track's worth of spans is kept
  EXPECT_GE(s.spansDropped, kFlood - 2 * 4096);
  // once the writer has taken the hand-over queue, exactly one track's worth is kept
  s = WaitFor(*out, [](const AudioStatus& st) { return st.spansDropped >= kFlood - 4096; });
  EXPECT_EQ(s.spansDropped, kFlood - 4096);
}

TEST(SoundOutputDeathTest, TheProgramExitsCleanlyWithTheThreadPlaying) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::unique_ptr<SoundOutput> out = OpenSound("null");
        out->Schedule({MonotonicNow(), 10.0, 440});
        WaitFor(*out, [](const AudioStatus& st) { return st.framesWritten > 0; });
        out.release();  // as in the game: the owner is never destroyed
        std::exit(7);
      },
      testing::ExitedWithCode(7), "^$");
}


// What reaches the device: ALSA's file plugin keeps the samples, so the
// game's three sounds can be measured as a listener would hear them. A
// writer that falls behind the clock (a starved machine) drops the time it
// lost, so a tone can come out shorter, never longer: the tones are found
// in the samples by what they hold, not where the clock says, and a tone
// may be short by as much as the writer lost in all, no more.
struct Burst {
  double start, seconds;
  int hz;
};
constexpr Burst kBursts[] = {
    {0.05, 0.30, 208},  // the throw note, G sharp of octave 1
    {0.45, 0.30, 392},  // G of the ZORP! tune
    {0.85, 0.30, 999},  // the line input's beep (one tick in the game, longer here)
};

// Frequency from the zero crossings of a stretch of samples (seconds).
double MeasuredHz(const std::vector<int16_t>& samples, unsigned rate, double from, double to) {
  size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
  int crossings = 0;
  for (size_t i = a + 1; i < b && i < samples.size(); ++i)
    crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings / 2.0 / (to - from);
}

// The stretches of sound, in seconds from the file's start: a square wave
// is never near zero for more than a sample, so 5 ms of that is silence.
struct Stretch {
  double from, to;
};
std::vector<Stretch> Sounds(const std::vector<int16_t>& samples, unsigned rate) {
  std::vector<Stretch> found;
  const size_t gap = rate / 200;
  for (size_t i = 0; i < samples.size();) {
    if (std::abs(samples[i]) < 1000) {
      ++i;
      continue;
    }
    size_t begin = i, last = i;
    for (; i < samples.size() && i - last < gap; ++i)
      if (std::abs(samples[i]) >= 1000) last = i;
    found.push_back({double(begin) / rate, double(last + 1) / rate});
  }
  return found;
}

TEST(SoundOutput, TheDeviceGetsSquareWavesOfTheRightPitchAndLength) {
  const test::TempDir dir("zorp-sound");
  ASSERT_TRUE(dir.ok());
  const std::string file = (dir.path() / "out.raw").string();
  unsigned rate = 0;
  double lost = 0;  // at most what the writer lost: the time it ran less the sound it wrote
  {
    const double before = MonotonicNow();
    std::unique_ptr<SoundOutput> out = OpenSound("file:'" + file + "',raw");
    ASSERT_TRUE(WaitFor(*out, [](const AudioStatus& st) { return st.opened || st.failed; }).opened);
    const double t0 = MonotonicNow() + 0.1;
    for (const Burst& b : kBursts) out->Schedule({t0 + b.start, b.seconds, b.hz});
    // all written: the last burst begun, and the writer idle after the silence behind it
    const double last = t0 + kBursts[std::size(kBursts) - 1].start;
    AudioStatus s = WaitFor(*out, [&](const AudioStatus& st) { return st.idle && st.onsetHeard > last; });
    ASSERT_TRUE(s.idle) << "still writing";
    rate = s.rate;
    const double ahead = s.lead + static_cast<double>(s.periodFrames) / s.rate;  // written before its time
    lost = MonotonicNow() - before - static_cast<double>(s.framesWritten) / s.rate + ahead;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> samples;
  for (int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
  ASSERT_GT(rate, 0u);
  std::printf("the writer lost at most %.3f s\n", lost);
  if (lost >= kBursts[2].seconds) GTEST_SKIP() << "the writer lost up to " << lost << " s: too starved to tell";
  const std::vector<Stretch> sounds = Sounds(samples, rate);
  ASSERT_EQ(sounds.size(), std::size(kBursts)) << "tones heard";
  const double slack = 0.002;  // a sample's rounding at either end, and then some
  for (size_t k = 0; k < sounds.size(); ++k) {
    const Burst& b = kBursts[k];
    const Stretch& heard = sounds[k];
    SCOPED_TRACE(b.hz);
    const double length = heard.to - heard.from;
    EXPECT_LE(length, b.seconds + slack) << "longer than asked";
    EXPECT_GE(length, b.seconds - lost - slack) << "shorter than the writer's loss explains";
    EXPECT_NEAR(MeasuredHz(samples, rate, heard.from + 0.01, heard.to - 0.01), b.hz, b.hz * 0.03);
    // silent again after it, until the next (the gaps never grow either)
    if (k + 1 < sounds.size()) {
      EXPECT_LE(sounds[k + 1].from - heard.to, kBursts[k + 1].start - b.start - b.seconds + slack);
    }
  }
}

#else

TEST(SoundOutput, WithoutALSAItIsSilent) {
  std::unique_ptr<SoundOutput> out = OpenSound("default");
  out->Schedule({MonotonicNow(), 0.1, 440});
  EXPECT_TRUE(WaitFor(*out, [](const AudioStatus& st) { return st.failed; }).failed);
}

#endif

}  // namespace
}  // namespace zorp
