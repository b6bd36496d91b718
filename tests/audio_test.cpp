// The sound output on ALSA's null device (which takes samples as fast as
// they come) and on a device that does not exist: it must keep to the
// clock, never print, bound its queue, sleep when idle and let the program
// exit with its thread running.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <vector>
#include <cstdlib>
#include <functional>
#include <thread>

#include "sound/audio.h"
#include "platform/clock.h"
#include "support/tempdir.h"

namespace zorp {
namespace {

// Waits (a few milliseconds at a time) until the output's status passes
// `done`, for at most three seconds; returns the status seen last.
AudioStatus WaitFor(const SoundOutput& out, const std::function<bool(const AudioStatus&)>& done) {
  const double until = MonotonicNow() + 3.0;
  AudioStatus s = out.Status();
  while (!done(s) && MonotonicNow() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    s = out.Status();
  }
  return s;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

#ifdef ZORP_HAVE_ALSA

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
  // the tone is heard a fixed latency after its start, never before
  EXPECT_GE(s.onsetHeard, start + s.latency - 1.0 / s.rate);
  EXPECT_LT(s.onsetWritten, s.onsetHeard);
}

TEST(SoundOutput, ItSleepsWhenIdleAndWakesForTheNextSpan) {
  std::unique_ptr<SoundOutput> out = OpenSound("null");
  out->Schedule({MonotonicNow(), 0.05, 440});
  AudioStatus s = WaitFor(*out, [](const AudioStatus& st) { return st.idle; });
  ASSERT_TRUE(s.idle);
  Sleep(0.05);
  EXPECT_EQ(out->Status().framesWritten, s.framesWritten);  // nothing written while idle

  const double start = MonotonicNow();
  out->Schedule({start, 0.05, 440});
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
  Sleep(0.02);
  EXPECT_EQ(out->Status().spansDropped, kFlood - 4096);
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
// game's three sounds can be measured as a listener would hear them.
struct Burst {
  double start, seconds;
  int hz;
};
constexpr Burst kBursts[] = {
    {0.05, 0.30, 208},  // the throw note, G sharp of octave 1
    {0.45, 0.30, 392},  // G of the ZORP! tune
    {0.85, 0.055, 999}, // the line input's beep, one tick
};

// Frequency from the zero crossings of the middle of a stretch of samples.
double MeasuredHz(const std::vector<int16_t>& samples, unsigned rate, double from, double to) {
  size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
  int crossings = 0;
  for (size_t i = a + 1; i < b && i < samples.size(); ++i)
    crossings += (samples[i - 1] < 0) != (samples[i] < 0);
  return crossings / 2.0 / (to - from);
}

TEST(SoundOutput, TheDeviceGetsSquareWavesOfTheRightPitchAndLength) {
  const test::TempDir dir("zorp-sound");
  ASSERT_TRUE(dir.ok());
  const std::string file = (dir.path() / "out.raw").string();
  unsigned rate = 0;
  {
    std::unique_ptr<SoundOutput> out = OpenSound("file:'" + file + "',raw");
    ASSERT_TRUE(WaitFor(*out, [](const AudioStatus& st) { return st.opened || st.failed; }).opened);
    const double t0 = MonotonicNow() + 0.1;
    for (const Burst& b : kBursts) out->Schedule({t0 + b.start, b.seconds, b.hz});
    Sleep(1.2);
    rate = out->Status().rate;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> samples;
  for (int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) samples.push_back(v);
  ASSERT_GT(rate, 0u);
  // the file starts when the device does: find the first tone there
  size_t first = 0;
  while (first < samples.size() && std::abs(samples[first]) < 1000) ++first;
  ASSERT_LT(first, samples.size());
  const double offset = static_cast<double>(first) / rate - kBursts[0].start;
  for (const Burst& b : kBursts) {
    SCOPED_TRACE(b.hz);
    const double from = offset + b.start + 0.01, to = offset + b.start + b.seconds - 0.01;
    EXPECT_NEAR(MeasuredHz(samples, rate, from, to), b.hz, b.hz * 0.03);
    // silent again soon after the burst ends
    const double gapFrom = offset + b.start + b.seconds + 0.01;
    EXPECT_EQ(MeasuredHz(samples, rate, gapFrom, gapFrom + 0.02), 0) << "silence after";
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
